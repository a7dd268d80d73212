#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/views/iSimpleView.h"

#include <functional>
#include <vector>

namespace game {

class QuestItemUI;
class Tutorial;
struct TutorialData;

// The quest screen: a row per tutorial task with its progress or its reward to claim, the
// number of completed tasks, and a claim-all button.
class QuestView final : public iSimpleView {
public:
    engine::Handle<engine::Object> content;
    engine::Handle<engine::Object> container;
    // The row template: builds one row under the container.
    std::function<QuestItemUI*(engine::Object& container)> _questItemUiPref;
    engine::Handle<engine::ui::Image> totalComplete; // filled from the left
    engine::Handle<engine::ui::Text> completedQuestsTxt;
    std::vector<engine::Handle<QuestItemUI>> itemUis;
    engine::Handle<game::UIView> uiView;

    void Init(UIView& registry) override;
    void Show() override;
    void Hide() override;
    EquipViewTypes GetType() const override { return EquipViewTypes::Quest; }
    void Close();
    void ClaimAll();
    void LoadView();

    // The tasks shown: the game manager's tutorial's, read at every Show, since the list
    // loads after the registry has initialised its views.
    const std::vector<TutorialData>& Tasks() const;

private:
    engine::Routine HideRoutine();
    void DestroyRows();

    engine::RoutineHandle hiding_;
};

} // namespace game
