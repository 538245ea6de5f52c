#pragma once
// The goods icon: any reward, cost or look (skill, currency, card or item) with its colour frame,
// picture, the star of the rarest cards and the amount in short form. A card icon opens the
// card's book page on tap; a skill, currency or item icon shows its tip while it is held. A copy
// of the shop manager's goods tile template.
#include <cstdint>
#include <string>

#include "ui/Widget.h"

class WidgetGoods : public engine::ui::Widget {
public:
    ~WidgetGoods() override;

    // Null when the template is missing, the amount cannot be shown or a card icon cannot
    // become a button.
    static WidgetGoods* create(int nGoodsType, int64_t i64Num, bool bAutoColor = false, bool bEnableClick = false,
                               bool bNeedMask = false, bool bShowFullMoney = false);
    // A card-fragment cost: the fragment picture on a gold frame and the count needed.
    // A player's portrait: the icon of the look without number or click, added at the centre of
    // pHolder. Null (logged) without a holder or an icon.
    static WidgetGoods* addPortrait(engine::Node* pHolder, uint32_t unLookface);
    static WidgetGoods* createWithPokerBook(uint32_t idPokerType, int64_t i64NeedCount, bool bAutoColor);

    // Re-applies every field, the look and the amount; the touch reactions stay.
    bool refresh(int nGoodsType, int64_t i64Num, bool bAutoColor = false, bool bEnableClick = false,
                 bool bNeedMask = false, bool bShowFullMoney = false);
    // Currencies: the held amount (or "held/needed"), and the mask while the server has not
    // reported the currency.
    void updateMoneyNumber();
    // With auto colour: the amount turns red while less than it is held (ore in whole ores).
    void updateNumberColor();
    void viewGoodsNum(bool bShow, bool bForce);
    void setChooseMask(bool bChoose);
    // The icon becomes a button calling `callback`.
    void setClickEventListener(const ccWidgetClickCallback& callback);

    // Also the icon's own swallowing for a card icon, whose icon is a button of its own.
    virtual void setSwallowTouches(bool bSwallow);
    virtual int getGoodsType() const { return m_nGoodsType; }
    virtual int64_t getGoodsNum() const { return m_i64GoodsNum; }
    virtual bool getbChooseMask() const { return m_bChooseMask; }
    virtual bool getbAutoColor() const { return m_bAutoColor; }
    virtual bool getbEnableClick() const { return m_bEnableClick; }
    virtual bool getbNeedMask() const { return m_bNeedMask; }
    virtual bool getbShowFullMoney() const { return m_bShowFullMoney; }

    // Name, explanation and the held count of any goods type ("UNKNOWN" / 0 for none).
    static std::string getTypeName(int nGoodsType);
    static std::string getTypeDetail(int nGoodsType);
    static int64_t getCurTypeNum(int nGoodsType);
    // Removes, on the next frame, every tip (tag 843578) standing on the main scene.
    static void removeTipsNextFrame(const std::string& strKey);

    static constexpr int kTipTag = 843578;

protected:
    WidgetGoods() = default;
    using engine::ui::Widget::init;
    bool init(int nGoodsType, int64_t i64Num, bool bAutoColor, bool bEnableClick, bool bNeedMask,
              bool bShowFullMoney);
    bool initWithPokerBook(uint32_t idPokerType, int64_t i64NeedCount, bool bAutoColor);
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);

private:
    bool copyTemplate();
    // Steps 2 to 5 of a creation: fields, look and amount.
    bool applyFields(int nGoodsType, int64_t i64Num, bool bAutoColor, bool bEnableClick, bool bNeedMask,
                     bool bShowFullMoney);
    void updateLookView(int nGoodsType);
    bool initTouch();
    void showTip(engine::ui::Widget* pSender);

    int m_nGoodsType = 0;
    int64_t m_i64GoodsNum = 0;
    bool m_bChooseMask = false;
    bool m_bAutoColor = false;
    bool m_bEnableClick = false;
    bool m_bNeedMask = false;
    bool m_bShowFullMoney = false;
    bool m_bTipShown = false;
};
