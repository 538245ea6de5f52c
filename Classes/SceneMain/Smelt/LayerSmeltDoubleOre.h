#pragma once
#include "Global/LayerTouchPriorityBase.h"

// Starting a smelt at twice the ore while soldier monsters are present (layout
// "LayerSmeltDoubleOre.csb"), opened by the recipe tab's start button. OK sends the start with
// the chosen (not the doubled) ore amount.
class LayerSmeltDoubleOre : public LayerTouchPriorityBase {
public:
    static LayerSmeltDoubleOre* createWithOreCount(int nTemp, int nOre);
    ~LayerSmeltDoubleOre() override;
    virtual bool initWithOreCount(int nTemp, int nOre);
    void cilckOK(engine::Ref* pSender);
    void clickCancel(engine::Ref* pSender);
    int getTemp() const { return m_nTemp; }
    int getOre() const { return m_nOre; }

private:
    LayerSmeltDoubleOre() = default;

    int m_nTemp = 0;
    int m_nOre = 0;
};
