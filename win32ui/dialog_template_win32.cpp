#include "win32ui/dialog_template_win32.h"

#include <commctrl.h>

#include <string>

#include "support/wide_text_win32.h"

namespace {

// The predefined classes of dialog items go by ordinal, not by name.
constexpr WORD kButtonClass = 0x0080;
constexpr WORD kEditClass = 0x0081;
constexpr WORD kStaticClass = 0x0082;
constexpr WORD kOrdinalMark = 0xFFFF;
constexpr WORD kDialogFontPoints = 8;

/// Appends the words of a template to a buffer that keeps them DWORD-aligned where the format
/// asks for it.
class CTemplateWriter {
public:
    void Word(WORD word) { words_.push_back(word); }
    void Dword(DWORD value) {
        Word(LOWORD(value));
        Word(HIWORD(value));
    }
    void Text(const std::wstring& text) {
        for (const wchar_t c : text) {
            Word(static_cast<WORD>(c));
        }
        Word(0);
    }
    void AlignToDword() {
        if (words_.size() % 2 != 0) {
            Word(0);
        }
    }
    std::vector<DWORD> Take() {
        AlignToDword();
        std::vector<DWORD> dwords(words_.size() / 2);
        for (std::size_t i = 0; i < dwords.size(); ++i) {
            dwords[i] = MAKELONG(words_[2 * i], words_[2 * i + 1]);
        }
        return dwords;
    }

private:
    std::vector<WORD> words_;
};

DWORD StyleOf(ControlKind kind) {
    const DWORD child = WS_CHILD | WS_VISIBLE;
    switch (kind) {
        case ControlKind::kPushButton:
            return child | WS_TABSTOP | BS_PUSHBUTTON;
        case ControlKind::kDefaultPushButton:
            return child | WS_TABSTOP | BS_DEFPUSHBUTTON;
        case ControlKind::kEdit:
            return child | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
        case ControlKind::kGrid:
            // Owner data: the list asks for each cell it draws, so no row costs an item.
            return child | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL |
                   LVS_SHOWSELALWAYS;
        case ControlKind::kStaticText:
            return child | SS_LEFT;
        case ControlKind::kStaticIcon:
            return child | SS_ICON;
    }
    return child;
}

void WriteClass(CTemplateWriter& writer, ControlKind kind) {
    switch (kind) {
        case ControlKind::kPushButton:
        case ControlKind::kDefaultPushButton:
            writer.Word(kOrdinalMark);
            writer.Word(kButtonClass);
            return;
        case ControlKind::kEdit:
            writer.Word(kOrdinalMark);
            writer.Word(kEditClass);
            return;
        case ControlKind::kGrid:
            writer.Text(WC_LISTVIEWW);
            return;
        case ControlKind::kStaticText:
        case ControlKind::kStaticIcon:
            writer.Word(kOrdinalMark);
            writer.Word(kStaticClass);
            return;
    }
}

void WriteControl(CTemplateWriter& writer, const DialogControl& control) {
    writer.AlignToDword();
    writer.Dword(StyleOf(control.kind));
    writer.Dword(0);
    writer.Word(static_cast<WORD>(control.x));
    writer.Word(static_cast<WORD>(control.y));
    writer.Word(static_cast<WORD>(control.width));
    writer.Word(static_cast<WORD>(control.height));
    // A label without an id is IDC_STATIC, -1 as a WORD.
    writer.Word(static_cast<WORD>(control.id));
    WriteClass(writer, control.kind);
    // The icon's picture is set once the dialog exists, from the module that has it.
    writer.Text(control.kind == ControlKind::kStaticIcon ? std::wstring()
                                                         : WideFromUtf8(control.caption));
    writer.Word(0);  // no creation data
}

/// The template's controls with each label just before the control it names: screen readers
/// name a control by the static text before it in the window order. A label is no tab stop, so
/// the tab order stays the template's.
std::vector<const DialogControl*> WindowOrder(const DialogTemplate& dialogTemplate) {
    const auto labelOf = [&dialogTemplate](int id) -> const DialogControl* {
        for (const DialogControl& control : dialogTemplate.controls) {
            if (control.buddy == id && id != kIdNone) {
                return &control;
            }
        }
        return nullptr;
    };
    std::vector<const DialogControl*> order;
    for (const DialogControl& control : dialogTemplate.controls) {
        if (control.buddy != -1) {
            continue;
        }
        if (const DialogControl* label = labelOf(control.id)) {
            order.push_back(label);
        }
        order.push_back(&control);
    }
    return order;
}

}  // namespace

std::vector<DWORD> BuildDialogTemplate(const DialogTemplate& dialogTemplate, DWORD frameStyle) {
    CTemplateWriter writer;
    writer.Dword(frameStyle | DS_SHELLFONT);
    writer.Dword(0);
    writer.Word(static_cast<WORD>(dialogTemplate.controls.size()));
    writer.Word(0);
    writer.Word(0);
    writer.Word(static_cast<WORD>(dialogTemplate.width));
    writer.Word(static_cast<WORD>(dialogTemplate.height));
    writer.Word(0);  // no menu
    writer.Word(0);  // the dialog class
    writer.Text(WideFromUtf8(dialogTemplate.caption));
    writer.Word(kDialogFontPoints);
    writer.Text(L"MS Shell Dlg");
    for (const DialogControl* control : WindowOrder(dialogTemplate)) {
        WriteControl(writer, *control);
    }
    return writer.Take();
}
