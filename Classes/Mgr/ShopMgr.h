#pragma once
// The shops' state: the goods tile template that every goods icon copies.
#include "base/Ref.h"
#include "base/Types.h"

namespace engine {
class Node;
}

class ShopMgr : public engine::Ref {
public:
    static ShopMgr* getInstance();
    static void destroyInstance();

    ~ShopMgr() override;
    // The tree of "NodeGoods.csb", loaded once; null when it could not be loaded.
    virtual engine::Node* getGoodsCsbNode() const { return m_pGoodsCsbNode; }

    // The size of one goods tile (the template's "Layout"); zero without a template.
    engine::Size getGoodsSize() const;

private:
    ShopMgr();

    engine::Node* m_pGoodsCsbNode = nullptr;
};
