#include "ui/MainMUI_About.h"

#include "framework/ModuleFolder.h"
#include "settings/Settings.h"
#include "ui/ShellLinks.h"
#include "ui/Translation.h"

namespace ui {

namespace {

forms::FormDesign AboutDesign() {
    forms::FormDesign d;
    d.className = L"TMainMUI_About_Form2";
    d.border = forms::TBorderStyle::Single;
    d.borderIcons = forms::biSystemMenu;
    d.clientWidth = 401;
    d.clientHeight = 313;
    d.position = forms::TPosition::OwnerCenter;
    return d;
}

using Place = forms::DesignBox;

// The design's places; a width of 0 is a label that takes the size of its text.
const struct {
    Place image, title, version, copyright, notice, homePageLabel, homePage, supportLabel, mail, line, ok;
} kLayout = {
    {0, 0, 401, 121},   {25, 155, 139, 13}, {169, 155, 0, 0},  {25, 175, 102, 13},
    {130, 175, 258, 13}, {25, 194, 107, 13}, {131, 194, 0, 0}, {24, 213, 105, 13},
    {131, 213, 0, 0},   {19, 264, 364, 2},  {300, 283, 75, 25},
};

void CreateLabel(forms::TCustomLabel& label, forms::TWinControl* parent, const Place& p) {
    label.SetTransparent(true);
    // A designed box stays as it is whatever the text; the others follow their text.
    label.SetAutoSize(p.width == 0);
    label.Create(parent, p.left, p.top, p.width, p.height);
}

// The look of a web link: blue, underlined, under a hand.
void MakeLink(forms::TCustomLabel& label) {
    forms::FontSpec look = label.Font();
    look.color = RGB(0, 0, 255);
    look.underline = true;
    label.SetFont(look);
    label.SetCursor(::LoadCursorW(nullptr, IDC_HAND));
}

}  // namespace

std::wstring AboutPictureFile(const std::wstring& name) {
    return ModuleFolder() + L"sys\\soft\\Sonorbay\\Vobsmith\\" + name;
}

TMainMUI_About_Form2::TMainMUI_About_Form2(forms::TForm* owner) : forms::TForm(owner, AboutDesign()) {
    if (forms::Application && forms::Application->Icon()) SetIcon(forms::Application->Icon());

    // A picture that cannot be loaded leaves this area empty.
    Image1.Create(this, kLayout.image.left, kLayout.image.top, kLayout.image.width, kLayout.image.height);
    CreateLabel(Label1, this, kLayout.title);
    CreateLabel(Label2, this, kLayout.version);
    CreateLabel(Label3, this, kLayout.copyright);
    CreateLabel(Label4, this, kLayout.notice);
    // Designed for right-to-left reading, which puts the text at the box's
    // right end, but would also move the notice's closing full stop to its
    // front: the text keeps the right end and reads left to right.
    Label4.SetAlignment(forms::TAlignment::Right);
    Label4.SetCaption(kNotice);
    CreateLabel(Label18, this, kLayout.homePageLabel);
    CreateLabel(m_LabelHomePage, this, kLayout.homePage);
    MakeLink(m_LabelHomePage);
    m_LabelHomePage.OnClick = [this] { m_LabelHomePageClick(); };
    CreateLabel(Label10, this, kLayout.supportLabel);
    CreateLabel(m_LabelMail, this, kLayout.mail);
    MakeLink(m_LabelMail);
    m_LabelMail.OnClick = [this] { m_LabelMailClick(); };
    Bevel1.Create(this, kLayout.line.left, kLayout.line.top, kLayout.line.width, kLayout.line.height,
                  forms::TBevel::Shape::TopLine);
    Button1.Create(this, kLayout.ok.left, kLayout.ok.top, kLayout.ok.width, kLayout.ok.height);
    Button1.OnClick = [this] { Button1Click(); };
    SetDefaultButton(&Button1);
    SetCancelButton(&Button1);
    OnShow = [this] { FormShow(); };

    settings::AppSettings settings;
    m_LabelHomePage.SetCaption(settings.WebAddress());
    m_LabelMail.SetCaption(settings.MailAddress());
}

void TMainMUI_About_Form2::FormShow() {
    Translation texts;
    SetCaption(texts.Text(L"babo"));
    Label3.SetCaption(texts.Text(L"CopyRight"));
    Label18.SetCaption(texts.Text(L"homepage"));
    Label10.SetCaption(texts.Text(L"suppert"));
    Button1.SetCaption(texts.Text(L"ok"));
}

void TMainMUI_About_Form2::Button1Click() { Close(); }

// The links open what they show, as the code page keeps it, and only a real
// web or mail address (ShellLinks.h).
void TMainMUI_About_Form2::m_LabelHomePageClick() { OpenWebAddress(Handle(), m_LabelHomePage.Caption()); }

void TMainMUI_About_Form2::m_LabelMailClick() { OpenMailAddress(Handle(), m_LabelMail.Caption()); }

}  // namespace ui
