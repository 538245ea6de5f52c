#pragma once
// Text helpers: bounded copy, splitting, replacing, searching, name and text checks, bit counts,
// hex digits, MD5 and the account-password digests.
#include <cstdint>
#include <string>
#include <vector>

// Copies `src` into `dst`, which has room for `size` bytes (at least 1). `dst` becomes "" first.
// True when `src` fit whole; false for a null pointer, a size below 1, or when it had to cut
// (then `dst` holds the first size - 1 bytes and a terminating zero).
bool SafeCopy(char* dst, const char* src, int size);
// SafeCopy for UTF-8 text: a cut never splits a character (a character that does not fit whole
// is left out).
bool SafeCopyUtf8(char* dst, const char* src, int size);

// Appends the pieces of `text` between `delimiter`s to `out` (it is not emptied). An empty text
// gives one empty piece, a delimiter at the end a final empty piece. After more than `limit`
// pieces it logs "DEAD_LOCK_BREAK" and stops (at most limit + 1 pieces). An empty delimiter adds
// nothing.
void SpiltString(const std::string& text, const std::string& delimiter, std::vector<std::string>& out, int limit);

// Replaces the first occurrence of `pszOld` in `s` (every one with `all`, searching on after each
// inserted text, so a replacement holding `pszOld` is not replaced again). The number replaced.
int ReplaceStdString(std::string& s, const char* pszOld, const char* pszNew, bool all);

// POSIX extended regular-expression search of `pattern` anywhere in `text`. Only for patterns
// written in the code: an empty or invalid pattern finds nothing.
bool FindRegularSubString(const std::string& text, const std::string& pattern);
// The plain-text search for pieces built from outside text (such as the player's user code):
// true when every piece occurs in `text` in the given order, anything between them. False for
// no pieces.
bool FindPiecesInOrder(const std::string& text, const std::vector<std::string>& pieces);

// True when n > 0 and the name is 1 to 31 bytes long.
bool CheckName(const std::string& name, int n);
// False for a null text or one holding a control byte (0..31) or any of ! " # % ' , / ; < = > ? @ [ \ ];
// bytes from 128 up are allowed.
bool StrSqlCheck(const char* text);

// Number of set bits among bits 0..n - 1 of `mask`.
int Bit_count(int64_t mask, int n);
// Two upper-case hex digits.
std::string byte2Hex(unsigned char b);

// MD5 (RFC 1321) of the bytes as 32 upper-case hex digits.
std::string calcMD5(const std::string& s);
// The account-password digest rounds, each MD5(previous + the round's salt) from the deployment
// settings: round 1 from the password, round 2 (sent at registration) from round 1, the final
// one (sent at login and at a password change) from round 2. "" when the salts are not loaded.
std::string calcPasswordRound1(const std::string& pw);
std::string calcPasswordRound2(const std::string& pw);
std::string calcPasswordRoundFinal(const std::string& pw);
