#pragma once
// Guards the texts that players type (role names, fight-group names, barrage messages,
// comments, feedback) against the banned words of the word-filter table. Callers ask for the
// safe form of a text and refuse the input when it differs from what was typed.
#include <functional>
#include <string>
#include <vector>

class WordFilterMgr {
public:
    // Fills the banned words in ascending key order; false when they cannot be listed. The
    // default reads table 31 ("word_filter.csv", text column 1) of the table registry.
    using WordSource = std::function<bool(std::vector<std::string>& vecWords)>;

    // Null only if it cannot be allocated.
    static WordFilterMgr* getInstance();

    // Nothing to prepare: the words are read on every call. True.
    bool init();
    // Replaces where the words come from; an empty source restores the table.
    void setWordSource(WordSource fnSource);
    // The default source: every text cell of table 31 in key order.
    static bool readTableWords(std::vector<std::string>& vecWords);

    // The text with every occurrence of the first banned word it holds (in key order) replaced by
    // one "*" per UTF-8 character of the word. Later words are not tried.
    std::string getSafeString(const std::string& strText) const;
    bool isPassWordFilter(const std::string& strText) const { return getSafeString(strText) == strText; }

private:
    WordFilterMgr() = default;
    WordSource m_fnSource;
};
