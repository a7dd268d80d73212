#pragma once

#include <string>
#include <string_view>

// The names of every event the game reports and their parameters. They reach the analytics
// service as written here, so they must not change.
namespace game::AnalyticsEvents {

// Parameter names.
inline constexpr const char* kNoParameter = "";
inline constexpr const char* kCount = "count";
inline constexpr const char* kValue = "value";

// Sent once per device.
inline constexpr const char* kGameStarted = "GAME_STARTED";
inline constexpr const char* kDiveProcessFinished = "DIVE_PROCESS_FINISHED";
inline constexpr const char* kStartFollow = "START_FOLLOW";
inline constexpr const char* kBuyProductPressed = "BUY_PRODUCT_PRESSED";
inline constexpr const char* kSellOneFish = "SELL_ONE_FISH";

// Movement and the diver.
inline constexpr const char* kPlayerMove = "PLAYER_MOVE";
inline constexpr const char* kPlayerLook = "PLAYER_LOOK";
// Sent with a preference counter of the same name.
inline constexpr const char* kSharkBite = "SHARK_BITE";
inline constexpr const char* kDeath = "DEATH";
inline constexpr const char* kDeathReset = "DEATH_RESET";
inline constexpr const char* kPlayerShoot = "PLAYER_SHOOT";
inline constexpr const char* kShowInterstitial = "SHOW_INTERSTITIAL";
inline constexpr const char* kInterstitialCounter = "USER_ADS_INTERSTITIAL_SHOW";
inline constexpr const char* kRewardedShow = "USER_ADS_REWARDED_SHOW";
// Sent with the record's death count, right after kDeath.
inline constexpr const char* kDeathRecord = "death";

// Catches, levels and tournaments.
inline constexpr const char* kFishesKilled = "FISHES_KILLED";
inline constexpr const char* kLoadLevel = "LOAD_LEVEL";
inline constexpr const char* kTournamentStarted = "TOURNAMENT_STARTED";
inline constexpr const char* kTournamentStopped = "TOURNAMENT_STOPPED";
inline constexpr const char* kPlayerWin = "PLAYER_WIN";
inline constexpr const char* kPlayerLose = "PLAYER_LOSE";

// Shop, pocket, spin and victory.
inline constexpr const char* kSellAllFish = "SELL_ALL_FISH";
inline constexpr const char* kSellAllFishX2 = "SELL_ALL_FISH_x2";
inline constexpr const char* kShowSpin = "SHOW_SPIN";
inline constexpr const char* kShowVictory = "SHOW_VICTORY";
inline constexpr const char* kClaimVictory = "CLAIM_BTN_VICTORY";          // text-valued
inline constexpr const char* kClaimX2Victory = "CLAIM_X2_BTN_VICTORY";     // text-valued
inline constexpr const char* kRewardedClaimX2Victory = "GET_REWARDED_CLAIM_X2_VICTORY"; // text-valued
inline constexpr const char* kRewardedPressed = "REWARDED_PRESSED";
inline constexpr const char* kVictoryCurrency = "GOLD";    // earn-virtual-currency name
inline constexpr const char* kInAppShopCurrency = "coins"; // spend-virtual-currency name

// Advertisements.
inline constexpr const char* kAdsInit = "ADS_INIT";
inline constexpr const char* kAdImpression = "ad_impression";

// "SHOW_VIEW_Shop": a view shown through the view registry.
inline std::string ShowView(std::string_view viewTypeName) { return "SHOW_VIEW_" + std::string(viewTypeName); }
// "BUY_PRODUCT_Speargun2": an item bought in the equipment shop.
inline std::string BuyProduct(std::string_view equipmentTypeName) { return "BUY_PRODUCT_" + std::string(equipmentTypeName); }
// "ShootFish_3": a view shown or hidden during a level step (text-valued).
inline std::string LevelStepCycle(std::string_view levelStepName, int levelCycle) {
    return std::string(levelStepName) + "_" + std::to_string(levelCycle);
}
// A completed tutorial task: its name with every space replaced by "_".
inline std::string TutorialTask(std::string_view taskName) {
    std::string name(taskName);
    for (char& c : name) {
        if (c == ' ') c = '_';
    }
    return name;
}

} // namespace game::AnalyticsEvents
