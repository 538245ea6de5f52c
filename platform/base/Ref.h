#pragma once
#include <cstddef>
#include <vector>

namespace engine {

// Reference-counted object. Starts with one reference held by its creator.
class Ref {
public:
    virtual ~Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    // Drops one reference; the object is deleted when the last goes.
    void release();
    // Hands the creator's reference to the current autorelease pool.
    Ref* autorelease();
    unsigned int getReferenceCount() const { return m_uReferenceCount; }

protected:
    Ref() = default;

private:
    unsigned int m_uReferenceCount = 1;
};

// Objects whose reference is dropped at the end of the frame.
class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();
    void addObject(Ref* object);
    // Releases every pooled object once (objects added while clearing stay for the next clear).
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return m_objects.size(); }

private:
    std::vector<Ref*> m_objects;
};

template <typename T>
inline void safeRelease(T*& p) {
    if (p) {
        p->release();
        p = nullptr;
    }
}

}  // namespace engine
