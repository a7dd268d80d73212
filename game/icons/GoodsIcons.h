#pragma once

#include "game/icons/IconCanvas.h"

namespace game::icons {

// Places, shops, currencies and offers, one painter a kind of item; the tier (or variant)
// sets colour, shape and amount.
// A lake seen from above; each tier its own water, shore and shape.
void PaintLake(IconCanvas& canvas, int tier);
// 0: a wooden crate, 1: an iron-bound chest.
void PaintCrate(IconCanvas& canvas, int variant);
// 0: the fish market, 1: the dive shop.
void PaintStore(IconCanvas& canvas, int variant);
// A tank of air to buy, bigger with the tier.
void PaintAirRefill(IconCanvas& canvas, int tier);
void PaintEnergy(IconCanvas& canvas, int tier);
void PaintGift(IconCanvas& canvas, int tier);
// As many gems as the tier, up to six.
void PaintGems(IconCanvas& canvas, int tier);
// Piles of coins growing with the tier.
void PaintGoldCoins(IconCanvas& canvas, int tier);
void PaintSilverCoins(IconCanvas& canvas, int tier);
// Watch an advertisement to skip ahead.
void PaintSkip(IconCanvas& canvas, int tier);
// The empty slot.
void PaintEmpty(IconCanvas& canvas, int tier);

} // namespace game::icons
