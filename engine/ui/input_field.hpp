#pragma once
// A text box the player types into: its text, a placeholder shown while it is empty, and a limit
// on the number of characters (0: none). Changes call the value-changed listeners; finishing
// the edit (Enter, leaving the box) calls the end-edit listeners, each with the text.

#include <string>
#include <string_view>

#include "engine/core/array.hpp"
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/ui/nested_notify.hpp"
#include "engine/ui/persistent_call.hpp"

namespace engine {

class InputField : public Behaviour {
  public:
    std::string placeholder;
    int characterLimit = 0;  // characters (UTF-8 code points); 0: no limit
    bool interactable = true;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return m_text; }
    // Cuts the text to the limit; calls the value-changed listeners when it changes.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    // The player typed `characters` at the end / finished editing. Ignored (false) while the
    // field is not interactable, switched off or on an inactive object.
    bool Type(std::string_view characters);
    bool Backspace();
    bool EndEdit();

    Array<PersistentStringCall>& boundValueChanged() { return m_boundValueChanged; }
    Array<PersistentStringCall>& boundEndEdit() { return m_boundEndEdit; }

    void Awake() override;

    static void Describe(TypeBuilder<InputField>& t);

  private:
    bool Accepts() const { return interactable && isActiveAndEnabled(); }
    void Limit(std::string& s) const;

    std::string m_text;
    NestedNotify m_notify;
    Array<PersistentStringCall> m_boundValueChanged;
    Array<PersistentStringCall> m_boundEndEdit;
};

// The first `count` characters of UTF-8 text (a byte that starts no valid sequence counts as
// one character).
std::string_view Utf8Prefix(std::string_view text, int count);

}  // namespace engine
