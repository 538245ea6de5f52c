/*
 * Masks banned words in a text. getSafeString gathers the word list afresh on each call, from
 * m_fnSource when one is set and otherwise from the table, then stars out the first listed word
 * that it finds. isPassWordFilter compares that result with the input, so any change counts as a
 * refusal. When the list cannot be read, the text comes back unchanged.
 */
#include "Mgr/WordFilterMgr.h"

#include <new>

#include "ConstTable/ConstTableMgr.h"
#include "Global/Check.h"
#include "Global/TextHelper.h"

namespace {
// Code points of a UTF-8 text: every byte that does not continue a sequence.
size_t countCharacters(const std::string& strText) {
    size_t n = 0;
    for (unsigned char c : strText)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

WordFilterMgr* WordFilterMgr::getInstance() {
    static WordFilterMgr* s_pInstance = new (std::nothrow) WordFilterMgr();
    return s_pInstance;
}

bool WordFilterMgr::init() { return true; }

void WordFilterMgr::setWordSource(WordSource fnSource) { m_fnSource = std::move(fnSource); }

bool WordFilterMgr::readTableWords(std::vector<std::string>& vecWords) {
    constexpr int kColumnText = 1;
    std::vector<int64_t> vecKey;
    ConstTableMgr* pTables = ConstTableMgr::getInstance();
    if (!pTables->EnumKey(CONST_TABLE_TYPE_word_filter, vecKey)) return false;
    for (int64_t i64Key : vecKey)
        vecWords.push_back(pTables->GetStrSingle(CONST_TABLE_TYPE_word_filter, static_cast<int>(i64Key), kColumnText));
    return true;
}

std::string WordFilterMgr::getSafeString(const std::string& strText) const {
    std::string strSafe = strText;
    std::vector<std::string> vecWords;
    bool bListed = m_fnSource ? m_fnSource(vecWords) : readTableWords(vecWords);
    if (!bListed) {
        GAME_CHECK_LINE("IF_NOT", "ConstTableMgr::getInstance()->EnumKey(CONST_TABLE_TYPE_word_filter, vecKey)");
        return strSafe;
    }
    for (const std::string& strWord : vecWords) {
        // An empty row would match everywhere and stop the search for every later word.
        CHECKC(!strWord.empty());
        if (strSafe.find(strWord) == std::string::npos) continue;
        // One star per character, not per byte: the word "éa" takes 3 bytes but gives "**",
        // because the second byte of "é" (0xA9) continues a sequence and is not counted.
        std::string strStars(countCharacters(strWord), '*');
        ReplaceStdString(strSafe, strWord.c_str(), strStars.c_str(), true);
        break;
    }
    return strSafe;
}
