#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Largest body the server may send, and the exclusive bound of a body the client builds.
constexpr unsigned short MAX_NETPACKSIZE = 1024;
constexpr unsigned short MAX_CS_NETPACKSIZE = 1008;

// One protocol message: 16-bit body size, 16-bit type and a body of up to 1024 bytes.
//
// A message class derives from it, adds one member `m_pInfo` (the body seen as its record)
// and overrides only the destructor and Process(). Body records are packed (#pragma pack 1):
// fields sit where the wire puts them, int64 fields at offsets that are only multiples of 4,
// and the compiler reads and writes packed members without unaligned access.
class CNetMsg {
public:
    CNetMsg();
    virtual ~CNetMsg();

    virtual char* GetBufferData();
    virtual unsigned short GetSize() const;
    virtual unsigned short GetType() const;
    // The 4-byte head: size, then type.
    virtual const char* GetHead() const;
    virtual void Init();
    virtual bool IsVaild() const;
    // Stores type and size and copies the body. False for a null body or one above 1024 bytes.
    virtual bool Create(const char* pBody, unsigned short usSize, unsigned short usType);
    // Applies a received message; the base only logs it.
    virtual void Process();
    virtual void Process(void* pInfo);

    const char* GetBufferData() const { return m_bufMsg; }

    // The message object for a received body: null for type 0, a null body, a size above 1024
    // (compared as unsigned) or a type without a class.
    static CNetMsg* CreateMsg(int nSize, unsigned short usType, const char* pBody);
    // A new object of the class registered for the type, or null.
    static CNetMsg* RegisterMsg(unsigned short usType);

    // How many whole records of nRecordSize bytes, at most nCount, lie inside the received body
    // from nOffset on. Readers of list bodies never go past this.
    unsigned GetFitCount(unsigned nOffset, unsigned nRecordSize, unsigned nCount) const;
    // A fixed-size text field: up to its first zero byte, or all nSize bytes without one.
    static std::string GetFixedText(const char* pText, size_t nSize);
    template <size_t N>
    static std::string GetFixedText(const char (&text)[N]) {
        return GetFixedText(text, N);
    }

protected:
    // Appends nLen bytes to the body. Refused, leaving the message as it was, when the body
    // would go past the 1007 bytes a client message may carry.
    bool AppendBody(const void* pData, size_t nLen);

#pragma pack(push, 1)
    struct HEAD {
        uint16_t usSize;
        uint16_t usType;
    };
#pragma pack(pop)
    HEAD m_head;
    char m_bufMsg[MAX_NETPACKSIZE];
};
