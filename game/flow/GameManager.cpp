#include "game/flow/GameManager.h"

namespace game {

void GameManager::awake() { claimInstance(true); }

void GameManager::onStart() { isInit = true; }

engine::Routine GameManager::LoadLevel() {
    ++completedLevelStartups_;
    co_return;
}

void GameManager::UnloadLevel() {}

} // namespace game
