/*
 * Applies changes to the player's record and turns experience into a level. The setters write one
 * field and raise change events, and the Add methods go through them after a saturating sum.
 * RaiseIfInit gates the events, so changes made before onInit are stored silently. The level is
 * not stored but worked out from the threshold table on each call.
 */
#include "game/progress/PlayerInfo.h"

#include "engine/core/Culture.h"
#include "engine/core/Engine.h"
#include "game/progress/Saturating.h"

#include <algorithm>

namespace game {

namespace {
// The last two are exactly representable as floats: 78,273,616 and 138,755,648.
constexpr std::array<float, PlayerInfo::kLevelCount> kLevelThresholds{
    0,       20,       100,      500,      1500,     4000,     8000,      20000,
    30000,   83241,    147885,   262144,   463951,   820256,   1449292,   2560000,
    4521912, 7989162,  14120780, 24972468, 44194176, 78273616, 138755648,
};

std::int64_t NowUnixSeconds() {
    const std::int64_t nanos = engine::Engine::exists() ? engine::Engine::current().wallClock().nowUnixNanos()
                                                        : engine::SystemWallClock().nowUnixNanos();
    return nanos / engine::Clock::kNanosPerSecond;
}
} // namespace

float UserLevelProgress::BarFill() const {
    // The span is the width of the current level: 50 experience gives 30 gained and 50 missing, so
    // 30 / 80 fills 0.375 of the bar. The test on the missing part also keeps the top level from
    // dividing by zero.
    const float span = expLevelGot + currLevelExpTotal;
    return currLevelExpTotal <= 0 || span <= 0 ? 1.0f : std::clamp(expLevelGot / span, 0.0f, 1.0f);
}

PlayerInfo::PlayerInfo() : levelRange(kLevelThresholds) {}

void PlayerInfo::SetGold(std::int32_t value) {
    PlayerInfoSave.Gold = value;
    SubmitOnDataChangedEvent();
    SubmitOnMoneyChangedEvent();
}

void PlayerInfo::SetGems(std::int32_t value) {
    PlayerInfoSave.Gems = value;
    SubmitOnDataChangedEvent();
    SubmitOnMoneyChangedEvent();
}

void PlayerInfo::SetExperience(std::int32_t value) {
    PlayerInfoSave.Experience = value;
    SubmitOnExpChangedEvent();
    SubmitOnDataChangedEvent();
}

void PlayerInfo::AddGold(std::int64_t delta) { SetGold(SaturatingAdd(Gold(), delta)); }
void PlayerInfo::AddGems(std::int64_t delta) { SetGems(SaturatingAdd(Gems(), delta)); }
void PlayerInfo::AddExperience(std::int64_t delta) { SetExperience(SaturatingAdd(Experience(), delta)); }

int PlayerInfo::UserLevel() const { return DetectUserLevelByExp(Experience()).level; }

std::int64_t PlayerInfo::NoAdsDateTime() {
    const engine::Culture& culture = engine::Culture::current();
    // Only text that fails to parse is replaced, and no event is raised for it here. The new
    // moment already lies in the past, so the ad-free time counts as over.
    if (const auto stored = culture.parseDateTime(PlayerInfoSave.NoAdsDateTime)) return *stored;
    const std::int64_t secondBefore = NowUnixSeconds() - 1;
    PlayerInfoSave.NoAdsDateTime = culture.formatDateTime(secondBefore);
    return secondBefore;
}

void PlayerInfo::onInit() {
    PlayerInfoSave.SFX = true;
    SubmitOnDataChangedEvent(); // still dropped: isInit is set only below
    isInit = true;
}

void PlayerInfo::RaiseIfInit(const engine::Event<>& event) const {
    if (isInit && event.handlerCount() > 0) event.raise();
}

UserLevelProgress PlayerInfo::DetectUserLevelByExp(std::int32_t exp) const {
    const auto last = static_cast<int>(levelRange.size()) - 1;
    // A hand-edited negative amount is the bottom of the table, not past its top.
    if (exp < 0) return {0, 0, levelRange[1]};
    // Floats hold whole numbers exactly only up to 16,777,216; above that the amount is rounded
    // before the comparison, so 78,273,615 becomes 78,273,616 and already reaches level 21.
    const auto asFloat = static_cast<float>(exp);
    // Finds the first threshold strictly above the amount, so reaching a threshold exactly counts:
    // 20 stops at 100, index 2, which makes level 1.
    const auto above = std::upper_bound(levelRange.begin(), levelRange.end(), asFloat);
    const int level = above == levelRange.end() ? last : static_cast<int>(above - levelRange.begin()) - 1;
    const float got = asFloat - levelRange[level];
    // The top level has no next threshold: nothing is missing and the bar is full.
    const float missing = level == last ? 0.0f : levelRange[level + 1] - asFloat;
    return {level, got, missing};
}

} // namespace game
