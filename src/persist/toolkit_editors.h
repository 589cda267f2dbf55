// Types of the widget toolkit that published properties may carry (colours, cursors, fonts,
// shortcuts, ...) and their editors. The core only gives them plain text behaviour; dialogs and
// screen-dependent value lists belong to the user interface.
#pragma once

#include <optional>

#include "persist/property_editor.h"

namespace zor {

const TypeInfo& tiColor();        // "TColor": integer with colour identifiers (clRed, ...)
const TypeInfo& tiCursor();       // "TCursor": integer with cursor identifiers (crArrow, ...)
const TypeInfo& tiFontCharset();  // "TFontCharset": byte with character-set identifiers
const TypeInfo& tiShortCut();     // "TShortCut": key code with Shift/Ctrl/Alt bits
const TypeInfo& tiFontName();     // "TFontName": string
const TypeInfo& tiImeName();      // "TImeName": string
const TypeInfo& tiFont();         // "TFont": object
const TypeInfo& tiWinControl();   // "TWinControl": object
const TypeInfo& tiPopupMenu();    // "TPopupMenu": object
const TypeInfo& tiMenuItem();     // "TMenuItem": object
const TypeInfo& tiMainMenu();     // "TMainMenu": object
const TypeInfo& tiIcon();         // "TIcon": object
const TypeInfo& tiByteBool();     // "ByteBool": False/True
const TypeInfo& tiWordBool();     // "WordBool": False/True
const TypeInfo& tiLongBool();     // "LongBool": False/True

/// Text of a shortcut value ("Ctrl+S", "Shift+F5", "(None)") and back (nullopt when unknown).
std::string shortCutToText(std::int64_t value);
std::optional<std::int64_t> textToShortCut(std::string_view text);

/// Integer editor whose values may also be written as the type's identifiers.
class TIdentIntegerProperty : public TIntegerProperty {
  ZOR_EDITOR(TIdentIntegerProperty)
  std::string GetValue() const override;
  void SetValue(const std::string& text) override;
  void GetValues(const std::function<void(const std::string&)>& proc) const override;
};

/// Colour: identifier or "$00BBGGRR". Edit would open a colour dialog (a user-interface matter).
class TColorProperty : public TIdentIntegerProperty {
  ZOR_EDITOR(TColorProperty)
  TEditorAttributes GetAttributes() const override {
    return {eaValueList, eaDialog, eaMultiSelect, eaRevertable};
  }
  std::string GetValue() const override;
};

/// Mouse cursor identifier.
class TCursorProperty : public TIdentIntegerProperty {
  ZOR_EDITOR(TCursorProperty)
  TEditorAttributes GetAttributes() const override {
    return {eaValueList, eaMultiSelect, eaSortList, eaRevertable};
  }
};

/// Font character-set identifier.
class TFontCharsetProperty : public TIdentIntegerProperty {
  ZOR_EDITOR(TFontCharsetProperty)
  TEditorAttributes GetAttributes() const override {
    return {eaValueList, eaMultiSelect, eaSortList, eaReadOnly};
  }
};

/// Keyboard shortcut text.
class TShortCutProperty : public TOrdinalProperty {
  ZOR_EDITOR(TShortCutProperty)
  TEditorAttributes GetAttributes() const override {
    return {eaValueList, eaMultiSelect, eaReadOnly, eaRevertable};
  }
  std::string GetValue() const override;
  void SetValue(const std::string& text) override;
  void GetValues(const std::function<void(const std::string&)>& proc) const override;
};

/// Font name: the screen's fonts are listed by the user interface, not the core.
class TFontNameProperty : public TStringProperty {
  ZOR_EDITOR(TFontNameProperty)
  TEditorAttributes GetAttributes() const override {
    return {eaValueList, eaMultiSelect, eaSortList, eaReadOnly, eaRevertable};
  }
};

/// Input-method name: listed by the user interface, not the core.
class TImeNameProperty : public TStringProperty {
  ZOR_EDITOR(TImeNameProperty)
  TEditorAttributes GetAttributes() const override {
    return {eaValueList, eaMultiSelect, eaSortList, eaReadOnly};
  }
};

/// Font object; Edit would open a font dialog (a user-interface matter).
class TFontProperty : public TClassProperty {
  ZOR_EDITOR(TFontProperty)
  TEditorAttributes GetAttributes() const override {
    return {eaSubProperties, eaDialog, eaMultiSelect, eaReadOnly};
  }
};

/// Registers the editors of this library for the types it knows (start-up only).
void registerStandardPropertyEditors();

}  // namespace zor
