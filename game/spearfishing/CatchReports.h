#pragma once

#include "engine/core/Component.h"

namespace game {

struct CatchOutcome;
class FishCatch;

// Tells the player of each catch and reports it, while enabled: the congratulation popup
// (the fish's title, its weight in pounds, its icon) and the analytics post-score and
// catch count. It only reads the outcome and the record the catch has already written.
class CatchReports final : public engine::Component {
public:
    // Starts listening to a catcher's outcomes; once.
    void Listen(FishCatch& catches);

    void ShowCongratulation(const CatchOutcome& outcome) const;
    void ReportCatch(const CatchOutcome& outcome) const;
};

} // namespace game
