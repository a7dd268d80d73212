/*
 * Animates the arrow with one endless tween sequence, built anew on each enable and killed on
 * disable. The heights are offsets from the saved rest position, so the rest has to be read before
 * the sequence is built. Disabling stops the tweens first and then puts the rest back.
 */
#include "game/spearfishing/ArrowBounce.h"

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace tween = engine::tween;
using engine::tween::Ease;

void ArrowBounce::onEnable() {
    engine::ui::RectTransform* rect = arrow.get();
    if (!rect) return;
    if (!restTaken_) {
        restY_ = rect->anchoredPosition.y;
        restScale_ = rect->object().transform().localScale();
        restTaken_ = true;
    }
    BuildSequence(*rect);
}

void ArrowBounce::onDisable() {
    // The kill comes before the arrow is checked, so the endless sequence ends even when the arrow
    // is gone, and before the rest is restored, so no tween can overwrite it.
    if (sequence) sequence->kill();
    sequence.reset();
    engine::ui::RectTransform* rect = arrow.get();
    if (!rect || !restTaken_) return;
    rect->anchoredPosition.y = restY_;
    rect->object().transform().setLocalScale(restScale_);
}

void ArrowBounce::BuildSequence(engine::ui::RectTransform& rect) {
    engine::Object& shape = rect.object();
    // With the defaults, the squash is 0.4 high and 0.6 wide, from 0.5 less and plus 0.1.
    const float squeezedY = startScale - squeezeAmount;
    const float squeezedX = startScale + squeezeAmount;
    const float half = jumpDuration / 2;
    // Each step's squash or stretch, then (for the up and down steps) back to full size.
    const auto squeeze = [&](float at, float y, float x, float seconds, Ease ease) {
        sequence->insert(at, tween::scaleY(shape, y, seconds)->setEase(ease));
        sequence->insert(at, tween::scaleX(shape, x, seconds)->setEase(ease));
    };
    const auto relax = [&](float at) { sequence->insert(at, tween::scale(shape, 1.0f, squeezeDuration)->setEase(Ease::InQuad)); };

    // The two helpers insert into this member, so it must exist before either is called.
    sequence = tween::sequence();
    sequence->insert(0, tween::anchorPosY(rect, restY_ + jumpHeight, jumpDuration)->setEase(Ease::OutQuad));
    squeeze(0, squeezedY, squeezedX, squeezeDuration, Ease::OutQuad);
    relax(squeezeDuration);

    sequence->insert(jumpDuration, tween::anchorPosY(rect, restY_ + jumpHeight / 2, half)->setEase(Ease::OutQuad));
    // The height and width arguments are swapped on purpose of shape: 0.6 high and 0.4 wide is a
    // stretch. No relax follows, so the arrow stays stretched until the fall squashes it.
    squeeze(jumpDuration, squeezedX, squeezedY, squeezeDuration / 2, Ease::OutQuad);

    // By default the rise takes 0 to 0.5 s, the half drop 0.5 to 0.75 s and the fall 0.75 to 1 s.
    // The last relax runs from 0.85 to 1.05 s, ending just after the landing.
    const float fall = jumpDuration + half;
    sequence->insert(fall, tween::anchorPosY(rect, restY_, half)->setEase(Ease::InQuad));
    squeeze(fall, squeezedY, squeezedX, squeezeDuration / 2, Ease::InQuad);
    relax(fall + squeezeDuration / 2);

    sequence->setLoops(-1)->setTarget(*this);
}

} // namespace game
