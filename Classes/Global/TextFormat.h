#pragma once
// Formatting of texts that come from the tables or the server and carry printf placeholders.
// Such a text is data: it may have more or fewer placeholders than the code passes, or of
// another kind. FormatTableText fills it only when every placeholder matches its argument in
// order, number and kind; otherwise it logs and gives the text as it is. Screens format table
// texts through it, never through printf directly.
//
// Placeholder kinds: integer (d i u o x X c), floating (f F e E g G a A), text (s); "%%" is a
// percent sign. Flags, a width and a precision of up to three digits and any length modifier
// are allowed (the argument's own type decides the width). Refused: "*", positional "n$",
// "%n", "%p" and anything unknown.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>

class TextFormatArg {
public:
    enum KIND { KIND_int, KIND_uint, KIND_float, KIND_text };

    template <typename T, typename std::enable_if<std::is_integral<T>::value && std::is_signed<T>::value, int>::type = 0>
    TextFormatArg(T value) : m_eKind(KIND_int), m_i64(value) {}
    template <typename T,
              typename std::enable_if<std::is_integral<T>::value && !std::is_signed<T>::value, int>::type = 0>
    TextFormatArg(T value) : m_eKind(KIND_uint), m_u64(value) {}
    TextFormatArg(double value) : m_eKind(KIND_float), m_dValue(value) {}
    TextFormatArg(float value) : m_eKind(KIND_float), m_dValue(value) {}
    // A null text counts as "".
    TextFormatArg(const char* text) : m_eKind(KIND_text), m_pText(text ? text : "") {}
    TextFormatArg(const std::string& text) : m_eKind(KIND_text), m_pText(text.c_str()) {}

    KIND kind() const { return m_eKind; }
    int64_t asInt() const { return m_i64; }
    uint64_t asUint() const { return m_u64; }
    double asFloat() const { return m_dValue; }
    const char* asText() const { return m_pText; }

private:
    KIND m_eKind;
    union {
        int64_t m_i64;
        uint64_t m_u64;
        double m_dValue;
        const char* m_pText;
    };
};

// The text filled with the arguments, or the text unchanged (and a logged line) when they do
// not match its placeholders.
std::string FormatTableTextList(const std::string& strText, std::initializer_list<TextFormatArg> args);

template <typename... Args>
std::string FormatTableText(const std::string& strText, const Args&... args) {
    return FormatTableTextList(strText, {TextFormatArg(args)...});
}
