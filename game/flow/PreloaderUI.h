#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace game {

// A short timed progress bar shown when the game comes up.
class PreloaderUI final : public engine::Component {
public:
    engine::Handle<engine::Object> content;
    engine::Handle<engine::ui::Image> progress;
    bool isShow = false;
    float startTime = 0;
    float loadingTime = 1;

    void start() override { Show(); }
    void update() override;

    void Show();
    void Hide();
    void Init() {}
    engine::Object* GetViewObject() { return &object(); }

private:
    float Now() const;
};

} // namespace game
