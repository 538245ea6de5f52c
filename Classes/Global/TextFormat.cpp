/*
 * Fills printf placeholders in a text that is not known when the code is built.
 * FormatTableTextList first parses the whole text and compares each placeholder with its argument,
 * and only when all of them fit does a second pass write the output. The text itself is not handed
 * to snprintf: every call gets a small format rebuilt from the parsed parts, with a length
 * modifier that suits the argument's real type.
 */
#include "Global/TextFormat.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Global/Check.h"

namespace {

// One placeholder of a text: its printf flags, width and precision, and its conversion.
struct PLACEHOLDER_INFO {
    size_t nBegin = 0;    // offset of the '%'
    size_t nEnd = 0;      // one past the conversion letter
    std::string strHead;  // "%" + flags + width + precision, without a length modifier
    char cConversion = 0;
};

// strchr also finds the terminator, so a NUL never counts as one of the letters.
bool isOneOf(char c, const char* pszLetters) { return c != '\0' && std::strchr(pszLetters, c) != nullptr; }
bool isIntConversion(char c) { return isOneOf(c, "diuoxXc"); }
bool isFloatConversion(char c) { return isOneOf(c, "fFeEgGaA"); }

// Reads up to three digits; false when there are more.
bool readNumber(const std::string& s, size_t& i, std::string& strHead) {
    // No digits at all is accepted too, so "%d" and "%.f" both parse.
    size_t nDigits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        strHead += s[i++];
        if (++nDigits > 3) return false;
    }
    return true;
}

// Parses the placeholder that starts at s[i] == '%' (not "%%"). False when it is malformed or
// of a refused kind.
bool parsePlaceholder(const std::string& s, size_t i, PLACEHOLDER_INFO& info) {
    // Follows printf's order: flags, width, precision, length modifier, conversion. A part out of
    // place ends up at the conversion test and is refused there.
    info.nBegin = i;
    info.strHead = "%";
    ++i;
    while (i < s.size() && isOneOf(s[i], "-+ #0")) info.strHead += s[i++];
    if (!readNumber(s, i, info.strHead)) return false;
    if (i < s.size() && s[i] == '.') {
        info.strHead += s[i++];
        if (!readNumber(s, i, info.strHead)) return false;
    }
    while (i < s.size() && isOneOf(s[i], "hljztLq")) ++i;
    // The text ended inside the placeholder, as in "50%" or "%-5".
    if (i >= s.size()) return false;
    char c = s[i];
    // Catches the "*" of "%*d" and, after 1 was read as a width, the "$" of "%1$s".
    if (!isIntConversion(c) && !isFloatConversion(c) && c != 's') return false;
    info.cConversion = c;
    info.nEnd = i + 1;
    return true;
}

// T must be the exact type that strFormat names, since snprintf cannot check it; appendArg pairs
// the two.
template <typename T>
void appendFormatted(std::string& out, const std::string& strFormat, T value) {
    char buffer[128];
    int n = std::snprintf(buffer, sizeof(buffer), strFormat.c_str(), value);
    if (n < 0) return;
    // snprintf returns the full length it needed even when it had to cut, so a result of 128
    // characters or more is formatted again into a buffer of the right size.
    if (static_cast<size_t>(n) < sizeof(buffer)) {
        out.append(buffer, static_cast<size_t>(n));
        return;
    }
    std::vector<char> big(static_cast<size_t>(n) + 1);
    std::snprintf(big.data(), big.size(), strFormat.c_str(), value);
    out.append(big.data(), static_cast<size_t>(n));
}

void appendArg(std::string& out, const PLACEHOLDER_INFO& info, const TextFormatArg& arg) {
    char c = info.cConversion;
    if (c == 's') {
        appendFormatted(out, info.strHead + "s", arg.asText());
    } else if (isFloatConversion(c)) {
        appendFormatted(out, info.strHead + c, arg.asFloat());
    } else if (c == 'c') {
        // "%c" takes an int, so the 64-bit value is narrowed and no "ll" is added.
        int nChar = arg.kind() == TextFormatArg::KIND_int ? static_cast<int>(arg.asInt()) : static_cast<int>(arg.asUint());
        appendFormatted(out, info.strHead + "c", nChar);
    } else if (c == 'd' || c == 'i') {
        // An unsigned value above the signed range is printed with "llu", as "lld" would show it
        // as negative: 18446744073709551615 would become -1.
        if (arg.kind() == TextFormatArg::KIND_uint && arg.asUint() > static_cast<uint64_t>(LLONG_MAX))
            appendFormatted(out, info.strHead + "llu", static_cast<unsigned long long>(arg.asUint()));
        else
            appendFormatted(out, info.strHead + "lld",
                            arg.kind() == TextFormatArg::KIND_int ? static_cast<long long>(arg.asInt())
                                                                  : static_cast<long long>(arg.asUint()));
    } else {
        unsigned long long u = arg.kind() == TextFormatArg::KIND_int ? static_cast<unsigned long long>(arg.asInt())
                                                                     : static_cast<unsigned long long>(arg.asUint());
        // Negative values are widened to 64 bits before they are shown unsigned, so -1 with "%x"
        // gives sixteen f digits.
        appendFormatted(out, info.strHead + "ll" + c, u);
    }
}

bool kindMatches(char cConversion, TextFormatArg::KIND eKind) {
    if (cConversion == 's') return eKind == TextFormatArg::KIND_text;
    // Numbers are not converted between kinds: an int passed for "%.1f" counts as a mismatch.
    if (isFloatConversion(cConversion)) return eKind == TextFormatArg::KIND_float;
    return eKind == TextFormatArg::KIND_int || eKind == TextFormatArg::KIND_uint;
}

}  // namespace

// Text arguments are borrowed pointers and must live until the call returns.
std::string FormatTableTextList(const std::string& strText, std::initializer_list<TextFormatArg> args) {
    std::vector<PLACEHOLDER_INFO> vecPlaceholder;
    bool bMatch = true;
    for (size_t i = 0; i < strText.size() && bMatch; ++i) {
        if (strText[i] != '%') continue;
        if (i + 1 < strText.size() && strText[i + 1] == '%') {
            ++i;
            continue;
        }
        PLACEHOLDER_INFO info;
        bMatch = parsePlaceholder(strText, i, info);
        if (!bMatch) break;
        size_t nIndex = vecPlaceholder.size();
        bMatch = nIndex < args.size() && kindMatches(info.cConversion, args.begin()[nIndex].kind());
        vecPlaceholder.push_back(info);
        // The loop's own ++i then lands just after the conversion letter.
        i = info.nEnd - 1;
    }
    // The size test catches surplus arguments; missing ones were caught in the loop. On this path
    // a "%%" in the text also stays as it is.
    if (!bMatch || vecPlaceholder.size() != args.size()) {
        LOG_MSG("FormatTableText placeholders do not match %u arguments: [%s]", static_cast<unsigned>(args.size()),
                strText.c_str());
        return strText;
    }

    std::string out;
    size_t nPos = 0;
    size_t nArg = 0;
    for (size_t i = 0; i < strText.size(); ++i) {
        if (strText[i] != '%') continue;
        // nPos marks the start of the plain text not yet copied. For "HP %d%%" with 50 this copies
        // "HP ", the argument adds "50" and moves nPos to 5, and the "%%" adds one "%", giving "HP
        // 50%".
        out.append(strText, nPos, i - nPos);
        if (strText[i + 1] == '%') {
            out += '%';
            ++i;
            nPos = i + 1;
            continue;
        }
        const PLACEHOLDER_INFO& info = vecPlaceholder[nArg];
        appendArg(out, info, args.begin()[nArg]);
        ++nArg;
        i = info.nEnd - 1;
        nPos = info.nEnd;
    }
    out.append(strText, nPos, std::string::npos);
    return out;
}
