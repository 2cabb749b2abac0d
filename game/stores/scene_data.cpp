/*
 * Holds the shared helpers that show one object of a list, report a missing button and cache the
 * text of a number.
 */
#include "game/stores/scene_data.hpp"

#include "engine/core/log.hpp"
#include "engine/text/text_format.hpp"
#include "engine/ui/text.hpp"

namespace game {

void ShowOnly(ObjectList& list, long index) {
    const engine::SceneObject* shown = list.Has(index) ? list[index].get() : nullptr;
    for (engine::Ref<engine::SceneObject>& entry : list)
        if (!shown || entry.get() != shown) entry->SetActive(false);
    // Runs for an outside index too, since this access is what writes the error line.
    list[index]->SetActive(true);
}

void ReportNoButton(const engine::Component& owner, const engine::SceneObject& object) {
    engine::Log::Error(owner.TypeName() + " on '" + owner.name() + "': '" + object.name() +
                       "' carries no button to wire");
}

void NumberText::Show(engine::Ref<engine::Text>& text, float value) {
    // m_value starts at 0, so without m_formatted a first value of 0 would show an empty text.
    if (!m_formatted || value != m_value) {
        // The cast drops the fraction: 12.9 shows as 12.
        m_text = m_style == Style::Integer ? engine::FormatInteger(static_cast<long>(value))
                                           : engine::FormatNumber(value);
        m_value = value;
        m_formatted = true;
    }
    text->SetText(m_text);
}

}  // namespace game
