/*
 * Reads the engine's current quality level in each Update and recolours the labels to match, so a
 * change made by any other component shows without a notification.
 */
#include "game/state/QualityMark.hpp"

#include "engine/core/quality.hpp"
#include "engine/core/registration.hpp"
#include "engine/ui/text.hpp"

namespace game {

void QualityMark::Update() {
    const int current = engine::QualitySettings::GetQualityLevel();
    // An empty label is skipped but keeps its index, so the later labels still match their levels.
    for (int i = 0; i < labels.size(); ++i)
        if (engine::Text* label = labels.TryGet(i)->get())
            label->color = i == current ? markColour : plainColour;
}

void QualityMark::Describe(engine::TypeBuilder<QualityMark>& t) {
    t.Summary("Marks the graphics level in use among the six quality buttons.")
        .Field("labels", &QualityMark::labels)
        .Field("markColour", &QualityMark::markColour)
        .Field("plainColour", &QualityMark::plainColour);
}

namespace {
const engine::Registration<QualityMark> kQualityMark("QualityMark");
}

}  // namespace game
