/*
 * Keeps a text field's content within its character limit and tells listeners about changes. Type
 * and Backspace build the new text and hand it to SetText, which cuts, compares, stores and then
 * notifies. Cutting goes by whole UTF-8 sequences, so a limit never splits a valid character.
 */
#include "engine/ui/input_field.hpp"

#include "engine/core/registration.hpp"

namespace engine {
namespace {

// Length of the UTF-8 sequence starting at `i`, 1 for a stray byte.
std::size_t SequenceLength(std::string_view s, std::size_t i) {
    // The lead byte's high bits give the length: 0xC3, the first byte of "é", shifted right by 5
    // is 6, so 2 bytes. A sequence cut short or without proper continuation bytes counts as 1.
    const auto lead = static_cast<unsigned char>(s[i]);
    std::size_t n = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 1;
    if (i + n > s.size()) return 1;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return 1;
    return n;
}

}  // namespace

// For "aéb" and a count of 2 the prefix is 1 + 2 = 3 bytes. A count of zero or less gives an empty
// view.
std::string_view Utf8Prefix(std::string_view text, int count) {
    std::size_t i = 0;
    for (int c = 0; c < count && i < text.size(); ++c)
        i += SequenceLength(text, i);
    return text.substr(0, i);
}

void InputField::Limit(std::string& s) const {
    if (characterLimit > 0) s.resize(Utf8Prefix(s, characterLimit).size());
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    m_text.assign(text);
    Limit(m_text);
}

void InputField::SetText(std::string_view text) {
    std::string next(text);
    Limit(next);
    // Compared after the cut, so typing into a full field calls no listener.
    if (next == m_text) return;
    // Stored before notifying: listeners see the new text, and it stays even when the nesting
    // guard stops the calls.
    m_text = std::move(next);
    NestedNotify::Scope scope(m_notify, *this);
    if (!scope.entered()) return;
    const OpArg arg = OpArg::String(m_text);
    InvokePersistentCalls(m_boundValueChanged, *this, &arg);
    onValueChanged.Invoke(m_text);
}

bool InputField::Type(std::string_view characters) {
    if (!Accepts()) return false;
    SetText(m_text + std::string(characters));
    // True means the field took the input, even if the limit dropped all of it.
    return true;
}

bool InputField::Backspace() {
    if (!Accepts()) return false;
    // Walks to the start of the last character: "aé" ends with last = 1, so one byte is kept.
    // SetText copies the view before replacing m_text, which the view points into.
    std::size_t start = 0, last = 0;
    while (start < m_text.size()) {
        last = start;
        start += Utf8Prefix(std::string_view(m_text).substr(start), 1).size();
    }
    if (!m_text.empty()) SetText(std::string_view(m_text).substr(0, last));
    return true;
}

bool InputField::EndEdit() {
    if (!Accepts()) return false;
    // Shares its depth count with SetText, so listeners that alternate between the two are stopped
    // as well.
    NestedNotify::Scope scope(m_notify, *this);
    if (!scope.entered()) return false;
    const OpArg arg = OpArg::String(m_text);
    InvokePersistentCalls(m_boundEndEdit, *this, &arg);
    onEndEdit.Invoke(m_text);
    return true;
}

// The "text" field is bound straight to m_text, past the limit, so the cut is made here, without
// notifying.
void InputField::Awake() {
    Limit(m_text);
}

void InputField::Describe(TypeBuilder<InputField>& t) {
    t.Summary("A text field the player types into.");
    t.Field("text", &InputField::m_text)
        .Field("placeholder", &InputField::placeholder)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("interactable", &InputField::interactable)
        .Field("onValueChanged", &InputField::m_boundValueChanged)
        .Field("onEndEdit", &InputField::m_boundEndEdit)
        .Op("SetText", &InputField::SetText)
        .CalledBy("code and input scripts that fill a field");
}

namespace {
const engine::Registration<InputField> kInputField("InputField");
}

}  // namespace engine
