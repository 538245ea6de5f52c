#pragma once
#include <cstdint>

#include "scene/Node.h"

// The page of the first-pay gift (node "NodeActivityFirstPay", layout "NodeActivityFirstPay.csb"):
// the gift's goods, one row each, and one button with three faces. Before the first top-up it
// reads Pay and opens the top-up list; once the server reports a top-up it reads Get and claims
// the gift (5013 action 4, under the activities manager's award hold); once claimed it reads
// Finish, grey, and a tap only says it was taken. The face follows the managers while the page
// is open, so a top-up made meanwhile turns Pay into Get at once.
class NodeActivityFirstPay : public engine::Node {
public:
    ~NodeActivityFirstPay() override;
    // Null when the page cannot be built (logged).
    static NodeActivityFirstPay* createWithActivityId(uint32_t idActivity);
    void update(float dt) override;
    virtual bool initWithActivityId(uint32_t idActivity);
    virtual uint32_t getActivityID() const { return m_idActivity; }
    virtual uint32_t getAwardKey() const { return m_idAwardKey; }

    // The button: the hint, the claim or the top-up list, by the gift's state now.
    void clickAward(engine::Ref* pSender);
    // The server granted the gift: the finish face.
    bool awardActivity(uint32_t idAward);

    // The faces of the button.
    enum FACE { FACE_NONE, FACE_PAY, FACE_GET, FACE_FINISH };
    FACE getFace() const { return m_eFace; }

protected:
    NodeActivityFirstPay() = default;
    template <class T>
    friend T* createActivityPage(uint32_t idActivity);

private:
    FACE currentFace() const;
    bool showFace(FACE eFace);

    uint32_t m_idActivity = 0;
    uint32_t m_idAwardKey = 0;
    FACE m_eFace = FACE_NONE;
};
