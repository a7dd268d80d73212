#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <optional>

namespace game {

struct TutorialData;

// The guide strip on the gameplay screen: the current task's title, sliding in whenever the
// guide moves on, and the fish count of fish tasks. A tap opens the quest screen.
class QuestUI final : public engine::Component {
public:
    engine::Handle<engine::ui::Text> title, fishCnt;
    engine::Handle<engine::ui::Image> fishCntSlider; // filled from the left
    engine::Handle<engine::Object> fishCount;          // the count and its bar, shown from the first report
    engine::Handle<engine::ui::RectTransform> rectTransform;
    float fadeTime = 1.0f;
    float initPos = 600.0f;
    float startPos = 0.0f;

    void awake() override;
    void onEnable() override;
    void start() override;

    void TutorialStateChanged(const TutorialData* task);
    void GetFishCount(int done, int total);
    void ShowQuestUI();

private:
    void TakeStartPos();

    bool startTaken_ = false;
    engine::tween::TweenPtr slide_;
};

} // namespace game
