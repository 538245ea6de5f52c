#include "SceneMain/Toplist/LayerToplistView.h"

bool LayerToplistView::loadToplistList(std::vector<ST_TOPLIST_INFO>& vecInfo) {
    m_vecRow = vecInfo;
    return true;
}

bool LayerToplistData::loadToplistData(TOP_LIST_TYPE, int, std::vector<ST_TOPLIST_INFO>& vecInfo) {
    if (vecInfo.empty()) return false;
    // The player's own row leads; each page adds the rows after it.
    if (m_vecRow.empty())
        m_vecRow.push_back(vecInfo.front());
    else
        m_vecRow.front() = vecInfo.front();
    m_vecRow.insert(m_vecRow.end(), vecInfo.begin() + 1, vecInfo.end());
    return true;
}
