/*
 * Runs a timed fishing contest between the player and up to three randomly picked rival divers.
 * StartTournament sets the deadline and remakes the rivals; DelayStart, at the end of that frame,
 * clears old catches and turns tournament_mode on. From then on update drives Clock, while catch
 * events rerun CalcWinner, which brings the standings in mans up to date and redraws the bars.
 * When time is nearly out, Clock has ShowResultMsg settle standings, ratings and results, and
 * onStop ends the busy state.
 */
#include "game/rivals/Tournament.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/equipment/EquipmentControllerExtensions.h"
#include "game/equipment/EquipmentData.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/equipment/EquipmentSystem.h"
#include "game/equipment/LoaderEquipment.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/progress/PlayerInfo.h"
#include "game/progress/Saturating.h"
#include "game/rivals/NPCController.h"
#include "game/rivals/NPCShooting.h"
#include "game/rivals/PlayersRating.h"
#include "game/rivals/ResultView.h"
#include "game/rivals/RivalsText.h"
#include "game/rivals/TournamentItemUI.h"
#include "game/rivals/TournamentRules.h"
#include "game/services/AdsCoverEvents.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/FAnalytics.h"
#include "game/services/PlatformSDKs.h"
#include "game/sound/SoundManager.h"
#include "game/spearfishing/Shooting.h"
#include "game/views/UIView.h"
#include "game/world/FishNPC.h"
#include "game/world/Level.h"

#include <algorithm>
#include <utility>

namespace game {

namespace {

PlayerInfo* TournamentRecord() {
    PlatformSDKs* platform = PlatformSDKs::Instance();
    return platform ? platform->PlayerInfo.get() : nullptr;
}

Tournament::Item TournamentPerson() {
    const GameManager* manager = GameManager::Instance();
    const PlayerController* diver = manager ? manager->playerController.get() : nullptr;
    return diver ? diver->person.lock() : nullptr;
}

bool EquipmentReady() {
    const EquipmentSystem* equipment = EquipmentSystem::Instance();
    return equipment && equipment->isLevelLoaded && equipment->loaderEquipment && equipment->equipmentControllerExt &&
           equipment->loaderEquipment->scene;
}

void LogTournamentCount(const char* event, int count) {
    if (FAnalytics* analytics = FAnalytics::Instance()) analytics->LogEvent(event, AnalyticsEvents::kCount, count, false);
}

} // namespace

void Tournament::awake() {
    listenWhileEnabled(AdsCoverEvents::Opened, [this] { StopTimer(); });
    listenWhileEnabled(AdsCoverEvents::Closed, [this] { ResumeTimer(); });
    listenWhileEnabled(Shooting::GetFish, [this](const Item&, const Item&, int) { CalcWinner(); });
    listenWhileEnabled(NPCShooting::GetFish, [this](const Item&, const Item&, int) { CalcWinner(); });
    listenWhileEnabled(Level::FishSpawned, [this] { CreateFishers(); });
    listenWhileEnabled(Level::DiverBackOnBoat, [this] { DeleteFishers(); });
    // Rivals asked for before the level's equipment was there are made once it is.
    listenWhileEnabled(EquipmentSystem::onLoadMainAssets, [this] {
        // The flag is cleared before creating, so later loads of the main assets do not make a
        // second set of rivals.
        if (!createWhenLoaded_) return;
        createWhenLoaded_ = false;
        CreateFishersNow();
    });
}

// CreateFishers removes nobody, so the old rivals are deleted first. _controller may stay null
// here; FishOf then reports no fish, and SellPlayersFish looks it up again.
void Tournament::onStart() {
    EquipmentSystem* equipment = EquipmentSystem::Instance();
    _controller = equipment ? equipment->equipmentControllerExt.get() : nullptr;
    DeleteFishers();
    CreateFishers();
}

std::vector<Tournament::Item> Tournament::RivalsOnScene() const {
    const EquipmentSystem* equipment = EquipmentSystem::Instance();
    if (!equipment || !equipment->loaderEquipment || !equipment->equipmentControllerExt) return {};
    std::vector<Item> rivals;
    for (const Item& item : equipment->equipmentControllerExt->GetEquipmentsFromContainer(equipment->loaderEquipment->scene.get())) {
        if (item && item->equipmentCategory == EquipmentCategory::NPC) rivals.push_back(item);
    }
    return rivals;
}

// fishers is left alone: its shared pointers keep the old items alive until CreateFishersNow or
// FillPlayersStat refills it. RivalsOnScene returns its own list, so destroying items does not
// disturb the walk.
void Tournament::DeleteFishers() {
    GameManager* manager = GameManager::Instance();
    // Nothing may read a rival that is going away.
    if (manager) manager->npcControllers.clear();
    EquipmentSystem* equipment = EquipmentSystem::Instance();
    if (!EquipmentReady()) return;
    for (const Item& rival : RivalsOnScene()) equipment->equipmentControllerExt->DestroyItem(rival);
}

// A request that comes too early is remembered, and the load listener set up in awake carries it
// out. Several early requests fold into one.
void Tournament::CreateFishers() {
    if (!EquipmentReady()) {
        createWhenLoaded_ = true;
        return;
    }
    CreateFishersNow();
}

void Tournament::CreateFishersNow() {
    GameManager* manager = GameManager::Instance();
    EquipmentSystem* equipment = EquipmentSystem::Instance();
    if (!manager || !EquipmentReady()) return;
    if (PlayerController* diver = manager->playerController.get()) diver->ResetPosition();
    fishers.clear();
    if (Item person = TournamentPerson()) {
        person->eqSer.playerName = RivalsText::Localized("You");
        fishers.push_back(person);
    }
    engine::Random picker(static_cast<std::uint64_t>(static_cast<int>(1000.0f * engine().random().value())));
    std::vector<std::pair<int, EquipmentType>> keyed;
    const auto& kinds = EquipmentData::Categories();
    if (const auto npc = kinds.find(EquipmentCategory::NPC); npc != kinds.end()) {
        // Each kind draws a random key and the lowest kRivals keys win, so no entry is picked
        // twice. With keys 40, 7, 90 and 12 for kinds A, B, C and D, the rivals are B, D and A.
        for (EquipmentType kind : npc->second) keyed.emplace_back(picker.range(0, 1 << 30), kind);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (keyed.size() > static_cast<std::size_t>(kRivals)) keyed.resize(kRivals);
    const PlayerInfo* record = TournamentRecord();
    const std::optional<PlayersRating> ratings = PlayersRating::Parse(record ? record->PlayersRating() : std::string());
    manager->npcControllers.clear();
    for (const auto& [key, kind] : keyed) {
        Item rival = equipment->loaderEquipment->CreateEquipmentByType(kind, true, nullptr, true);
        if (!rival) {
            engine::Log::error(std::string("tournament: the catalog has no rival kind ") + std::string(EquipmentTypeName(kind)) + "; it is left out");
            continue;
        }
        rival->eqSer.playerName = RivalsText::Localized(rival->TitleKey().c_str());
        engine::Object* body = rival->gO.get();
        NPCController* controller = body ? body->getComponent<NPCController>() : nullptr;
        if (!controller) {
            engine::Log::error(std::string("tournament: the rival ") + std::string(EquipmentTypeName(kind)) + " has no diver to swim it; it is left out");
            // The item exists by this point, so it is destroyed before being skipped; the null
            // case above has nothing to undo.
            equipment->equipmentControllerExt->DestroyItem(rival);
            continue;
        }
        manager->npcControllers.push_back(controller);
        controller->Init(rival);
        if (const PlayerRating* stored = ratings ? ratings->Find(static_cast<std::int32_t>(kind)) : nullptr) {
            rival->eqSer.playerRating = static_cast<float>(stored->rating);
        }
        fishers.push_back(rival);
    }
    // The player's aim leaves every rival's fish alone.
    Shooting::isRivalTarget = [](const FishNPC& fish) {
        // Captures nothing and asks GameManager afresh on each call, so it follows the rivals when
        // they are remade.
        const GameManager* hub = GameManager::Instance();
        if (!hub) return false;
        for (const auto& rival : hub->npcControllers) {
            if (const NPCController* other = rival.get(); other && other->target.get() == &fish.object()) return true;
        }
        return false;
    };
    startRoutine(SetPositions(fishers));
    // Rivals made anew mid-tournament (a new lake, a revival) take over their bars.
    CalcWinner();
}

void Tournament::SetPosition(engine::Object& go, int _order) const {
    if (_order < 0 || static_cast<std::size_t>(_order) >= boat_places.size()) return;
    const engine::Object* seat = boat_places[static_cast<std::size_t>(_order)].get();
    if (!seat) return;
    go.transform().setPosition(seat->transform().position());
    go.transform().setEulerAngles(seat->transform().eulerAngles());
}

// Seats rivals by list position: the player is removed first, so the first rival gets
// boat_places[0]. seated is taken by value so that it lives in the coroutine frame, where the
// lambda's reference stays valid across the waits and a refill of fishers cannot change it.
engine::Routine Tournament::SetPositions(std::vector<Item> seated) {
    co_await engine::end_of_frame();
    const auto person = std::find_if(seated.begin(), seated.end(),
                                     [](const Item& item) { return item && item->equipmentType == EquipmentType::Person; });
    if (person != seated.end()) seated.erase(person);
    const auto seatAll = [this, &seated] {
        for (std::size_t i = 0; i < seated.size(); ++i) {
            if (engine::Object* body = seated[i] ? seated[i]->gO.get() : nullptr) SetPosition(*body, static_cast<int>(i));
        }
    };
    seatAll();
    co_await engine::seconds(0.5);
    seatAll();
}

// Ignored while busy, so a second call cannot move end_time. With round_time 3 the deadline is 180
// seconds ahead, but the round ends once fewer than kEndBelow seconds remain, after about 178.
// tournament_mode is still false here, so the CalcWinner inside CreateFishersNow does nothing yet.
void Tournament::StartTournament() {
    if (IsBusy()) return;
    LogTournamentCount(AnalyticsEvents::kTournamentStarted, 0);
    end_time = engine().wallClock().nowSeconds() + round_time * 60.0;
    stopped_ = false;
    if (engine::Object* panel = content.get()) panel->setActive(true);
    DestroyBars();
    mans.clear();
    snd_pik_cnt = 0;
    DeleteFishers();
    CreateFishers();
    TournamentStart.raise();
    starting_ = true;
    ShowMenuEntry();
    startRoutine(DelayStart());
}

// The order counts: FillPlayersStat lists the new rivals and empties their catches, and
// SellPlayersFish clears the player's, before anything is scored. CalcWinner must follow the
// setting of tournament_mode, since it returns at once without it.
engine::Routine Tournament::DelayStart() {
    co_await engine::end_of_frame();
    FillPlayersStat();
    SellPlayersFish();
    tournament_mode = true;
    starting_ = false;
    // The bars carry their names and the standings their four entries from the start.
    CalcWinner();
    if (GameManager* manager = GameManager::Instance(); manager && manager->UiView) manager->UiView->ShowView(EquipViewTypes::Lobby);
}

std::vector<Tournament::Item> Tournament::FishOf(const Item& participant) const {
    std::vector<Item> fish;
    if (!_controller || !participant) return fish;
    const bool player = participant->equipmentType == EquipmentType::Person;
    const auto items = player ? _controller->GetAllPlayerEquipments() : _controller->GetEquipmentsFromContainer(participant.get());
    for (const Item& item : items) {
        if (item && item->equipmentCategory == EquipmentCategory::Fishes) fish.push_back(item);
    }
    return fish;
}

// Rebuilds fishers from what is in the scene, so a rival that could not be made is not listed. The
// bars start empty and untitled until CalcWinner fills them. The player's fish are skipped because
// SellPlayersFish pays for them.
void Tournament::FillPlayersStat() {
    fishers = RivalsOnScene();
    if (Item person = TournamentPerson()) fishers.push_back(person);
    DestroyBars();
    for (std::size_t i = 0; i < fishers.size(); ++i) {
        if (TournamentItemUI* bar = MakeBar()) {
            bar->Init("", bgFill.empty() ? "" : bgFill[i % bgFill.size()], bgFishes.empty() ? "" : bgFishes[i % bgFishes.size()], 0);
        }
        if (fishers[i]->equipmentType == EquipmentType::Person || !_controller) continue;
        for (const Item& fish : FishOf(fishers[i])) _controller->DestroyItem(fish);
    }
}

void Tournament::SellPlayersFish() {
    EquipmentSystem* equipment = EquipmentSystem::Instance();
    if (!_controller && equipment) _controller = equipment->equipmentControllerExt.get();
    if (!_controller) return;
    PlayerInfo* record = TournamentRecord();
    for (const Item& fish : FishOf(TournamentPerson())) {
        if (record) record->SetGold(SaturatingAdd(record->Gold(), fish->goldPrice));
        _controller->DestroyItem(fish);
    }
}

// Returns null when the parent, the template or its component is absent, which also ends
// CalcWinner's loop for adding bars.
TournamentItemUI* Tournament::MakeBar() {
    engine::Object* parent = statsParent.get();
    engine::Object* bar = parent ? engine().templates().instantiate(tournamentItempref, parent) : nullptr;
    TournamentItemUI* item = bar ? bar->getComponent<TournamentItemUI>() : nullptr;
    if (item) tournamentItems.push_back(item);
    return item;
}

void Tournament::DestroyBars() {
    for (const auto& bar : tournamentItems) {
        if (TournamentItemUI* item = bar.get()) engine().world().destroy(&item->object());
    }
    tournamentItems.clear();
}

void Tournament::update() {
    if (tournament_mode) Clock();
    ShowMenuEntry();
}

// Hidden for as long as the tournament is busy, whoever shows the menu meanwhile; shown
// again once when it is over.
void Tournament::ShowMenuEntry() {
    engine::Object* entry = menuEntry.get();
    if (!entry) return;
    if (IsBusy()) {
        if (entry->activeSelf()) entry->setActive(false);
        entryHidden_ = true;
    } else if (entryHidden_) {
        // entryHidden_ limits this to an entry hidden here during a busy spell; one switched off
        // elsewhere while idle stays off.
        entry->setActive(true);
        entryHidden_ = false;
    }
}

double Tournament::SecondsLeft() const { return end_time - engine().wallClock().nowSeconds(); }

// snd_pik_cnt makes each beep sound once: it goes from 0 to 1 on the first frame, and from 1 to 2
// when under kSecondBeepBelow seconds remain.
void Tournament::Clock() {
    const double left = SecondsLeft();
    if (snd_pik_cnt == 0) {
        snd_pik_cnt = 1;
        SoundManager::PlaySound(kBeep);
    }
    if (left < kSecondBeepBelow && snd_pik_cnt == 1) {
        snd_pik_cnt = 2;
        SoundManager::PlaySound(kBeep);
    }
    if (left < kEndBelow) {
        // Results come first: the CalcWinner inside ShowResultMsg does nothing once
        // tournament_mode is off, and showingResults_ must be set before the mode drops so that
        // IsBusy has no gap.
        ShowResultMsg();
        tournament_mode = false;
        return;
    }
    const bool clockFrame = engine().clock().frameCount() % kClockEveryFrames == 0;
    const engine::Object* panel = content.get();
    if (clockFrame && panel && panel->activeInHierarchy() && left > 0) {
        if (engine::ui::Text* text = roundTime.get()) text->text = TournamentRules::ClockText(left);
    }
}

void Tournament::StopTimer() {
    if (!tournament_mode) return;
    stopTime = engine().wallClock().nowSeconds();
    stopped_ = true;
}

void Tournament::ResumeTimer() {
    // Each pause is given back once, however many of the provider's events end it.
    if (!tournament_mode || !stopped_) return;
    stopped_ = false;
    // A 12-second pause moves end_time 12 seconds later; one of 30 seconds or more does not move
    // it, and that time is gone from the round.
    end_time += TournamentRules::GivenBack(engine().wallClock().nowSeconds() - stopTime);
}

// Recounts each participant's whole catch instead of adding the latest fish, so repeated calls do
// not count a fish twice. While the panel is hidden it does nothing, and mans keeps its last
// contents.
void Tournament::CalcWinner() {
    const engine::Object* panel = content.get();
    if (!tournament_mode || !panel || !panel->activeInHierarchy()) return;
    // Entries of participants no longer in the tournament (rivals made anew) go.
    std::erase_if(mans, [this](const Mans& entry) {
        return std::find(fishers.begin(), fishers.end(), entry.Passport1) == fishers.end();
    });
    for (const Item& participant : fishers) {
        if (!participant) continue;
        int count = 0;
        float score = 0;
        float mass = 0;
        for (const Item& fish : FishOf(participant)) {
            count += fish->eqSer.amount;
            score += fish->eqSer.fishWeight * static_cast<float>(fish->experience);
            mass += fish->eqSer.fishWeight * static_cast<float>(fish->eqSer.amount);
        }
        Mans entry(participant, participant->eqSer.playerName, count, score, mass);
        const auto known = std::find_if(mans.begin(), mans.end(), [&](const Mans& m) { return m.Passport1 == participant; });
        // Updating in place keeps one entry per participant and preserves the earlier order, which
        // the stable sort uses to settle ties.
        if (known != mans.end()) *known = std::move(entry);
        else mans.push_back(std::move(entry));
    }
    std::stable_sort(mans.begin(), mans.end(), [](const Mans& a, const Mans& b) { return b.CompareTo(&a) < 0; });
    // One bar per participant, whatever came and went.
    while (tournamentItems.size() < mans.size() && MakeBar()) {}
    while (tournamentItems.size() > mans.size()) {
        if (TournamentItemUI* extra = tournamentItems.back().get()) engine().world().destroy(&extra->object());
        tournamentItems.pop_back();
    }
    // The front entry is taken as the leader. With scores 40 and 10 the bars fill to 1.0 and 0.25;
    // a leader on 2 is measured against kMinScale, 5, and fills 0.4, so a small first catch does
    // not fill the bar.
    const float scale = mans.empty() ? TournamentRules::kMinScale : std::max(mans.front().fishExperience, TournamentRules::kMinScale);
    for (std::size_t i = 0; i < mans.size(); ++i) ShowBar(i, mans[i], scale);
}

void Tournament::ShowBar(std::size_t index, const Mans& entry, float scale) {
    if (index >= tournamentItems.size()) return;
    TournamentItemUI* bar = tournamentItems[index].get();
    if (!bar) return;
    // Images repeat when there are fewer than bars: with three, index 3 uses image 0 again. The
    // empty check avoids a remainder by zero.
    bar->Init(TournamentRules::ShortName(entry.nickName), bgFill.empty() ? "" : bgFill[index % bgFill.size()],
              bgFishes.empty() ? "" : bgFishes[index % bgFishes.size()], entry.fishExperience / scale);
}

// Standings are refreshed first because ApplyRating awards points by position in mans.
void Tournament::ShowResultMsg() {
    CalcWinner();
    ApplyRating();
    showingResults_ = true;
    const GameManager* manager = GameManager::Instance();
    if (game::ResultView* results = manager ? manager->ResultView.get() : nullptr) results->Init(mans);
}

// A diver rated 20 who comes second gains 5 and leaves with 25. The item keeps the float sum; the
// record keeps a whole number under the equipment type, the key CreateFishersNow looks up.
void Tournament::ApplyRating() {
    PlayersRating record;
    const int rated = std::min(static_cast<int>(mans.size()), TournamentRules::kRatedPlaces);
    Item person;
    for (int i = 0; i < rated; ++i) {
        const Item& diver = mans[static_cast<std::size_t>(i)].Passport1;
        if (!diver) continue;
        diver->eqSer.playerRating += static_cast<float>(TournamentRules::RatingGain(i));
        record.players.push_back({static_cast<std::int32_t>(diver->equipmentType), TournamentRules::StoredRating(diver->eqSer.playerRating)});
        if (diver->equipmentType == EquipmentType::Person) person = diver;
    }
    if (PlayerInfo* info = TournamentRecord()) info->SetPlayersRating(record.ToJson());
    // The player's rating is kept with his equipment.
    if (person) EquipmentControllerExtensions::onEquipmentChange.raise(person);
}

// Clearing both flags lets the next update show the menu entry again. mans and the bars are kept
// until StartTournament clears them.
void Tournament::onStop() {
    if (engine::Object* panel = content.get()) panel->setActive(false);
    tournament_mode = false;
    showingResults_ = false;
    LogTournamentCount(AnalyticsEvents::kTournamentStopped, 0);
}

} // namespace game
