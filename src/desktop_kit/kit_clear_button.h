#pragma once

namespace qb {

class KitIconButton;
class TextFieldController;

// The kit's standard clear button of a text field (made with the one-line field), hidden until the field shows it: a
// press empties the controller. It takes no focus; the keyboard clears by selecting and deleting.
KitIconButton* makeClearButton(TextFieldController* controller);

} // namespace qb
