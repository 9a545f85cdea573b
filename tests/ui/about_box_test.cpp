// The About box: what it is filled with, and the real box on screen.
#include "main_dialog_fixture.h"

#include "ui/about_info.h"

#ifdef __WXGTK__
#include <gtk/gtk.h>
#else
#include <wx/generic/aboutdlgg.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#endif

// Checks the fields MakeAboutInfo fills in, then presses the dialog's About button and reads the
// box that comes up. The button test has two forms, chosen by __WXGTK__. With GTK a real pointer
// click opens the box and ShownAboutBox finds it among the toplevel windows; elsewhere
// ExpectAboutBox answers the modal box and hands back what it showed through references. Both
// forms open the box twice and check that the sample, output and word count stay as they were.
TEST(AboutInfo, HoldsTheProductsFields)
{
    // The path is relative, so the test has to run in the folder that holds the icon.
    const wxIcon icon("trigram.ico", wxBITMAP_TYPE_ICO);
    ASSERT_TRUE(icon.IsOk()) << "tests run beside the program's icon";
    const wxAboutDialogInfo info = MakeAboutInfo(icon);

    EXPECT_EQ(info.GetName(), "Parrotine");
    EXPECT_EQ(info.GetVersion(), "1.1");
    EXPECT_EQ(info.GetLongVersion(), "Version 1.1"); // the toolkit's own form
    EXPECT_TRUE(info.GetCopyright().Contains("The Parrotine developers"));
    EXPECT_FALSE(info.GetCopyright().Contains("\n"));
    ASSERT_EQ(info.GetDevelopers().size(), 1u);
    EXPECT_EQ(info.GetDevelopers()[0], "The Parrotine developers");
    EXPECT_TRUE(info.HasIcon());
    EXPECT_EQ(info.GetIcon().GetWidth(), icon.GetWidth());
    EXPECT_TRUE(info.HasLicence());
    EXPECT_FALSE(info.GetLicence().Contains("\n"));
    EXPECT_EQ(info.GetWebSiteURL(), "https://parrotine.example/");
    EXPECT_EQ(info.GetWebSiteDescription(), info.GetWebSiteURL());
    EXPECT_EQ(info.GetDescription(), "Parrotine uses the wxWidgets libraries.");
    EXPECT_FALSE(info.HasDocWriters());
    EXPECT_FALSE(info.HasArtists());
    EXPECT_FALSE(info.HasTranslators());
}

TEST(AboutInfo, WithoutTheIconFileHasNoIcon)
{
    EXPECT_FALSE(MakeAboutInfo(wxIcon()).HasIcon());
}

#ifdef __WXGTK__
namespace
{

// Returns null while no About box is visible. A box that is hidden but not yet destroyed does not
// count, so waiting for null works either way.
GtkAboutDialog* ShownAboutBox()
{
    GtkAboutDialog* shown = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next)
        if (GTK_IS_ABOUT_DIALOG(item->data) && gtk_widget_get_visible(GTK_WIDGET(item->data)))
            shown = GTK_ABOUT_DIALOG(item->data);
    // The list belongs to the caller but the windows in it do not, so only the list is freed.
    g_list_free(windows);
    return shown;
}

} // namespace

TEST_F(MainDialogTest, AboutButtonShowsTheBoxTwiceAlikeAndChangesNothing)
{
    Input()->SetValue("sample");
    Output()->SetValue("result");
    for (int click = 0; click < 2; ++click)
    {
        MovePointer(AboutButton()->GetScreenRect().GetPosition() + AboutButton()->GetSize() / 2);
        m_input.MouseClick();
        // Fatal on failure, because the lines below use the pointer without checking it.
        ASSERT_TRUE(WaitFor([] { return ShownAboutBox() != nullptr; })) << "click " << click;

        GtkAboutDialog* about = ShownAboutBox();
        EXPECT_STREQ(gtk_about_dialog_get_program_name(about), "Parrotine");
        EXPECT_STREQ(gtk_about_dialog_get_version(about), "1.1");
        const gchar* const* authors = gtk_about_dialog_get_authors(about);
        ASSERT_NE(authors, nullptr);
        EXPECT_STREQ(authors[0], "The Parrotine developers");
        // The array ends with a null pointer, so a null second entry proves there is exactly one
        // author.
        EXPECT_EQ(authors[1], nullptr);
        EXPECT_NE(gtk_about_dialog_get_logo(about), nullptr);

        gtk_window_close(GTK_WINDOW(about));
        // The box must be gone before the next round, or that round would find this one and pass
        // without a new box.
        EXPECT_TRUE(WaitFor([] { return ShownAboutBox() == nullptr; })) << "click " << click;
    }
    EXPECT_EQ(Input()->GetValue(), "sample");
    EXPECT_EQ(Output()->GetValue(), "result");
    EXPECT_EQ(WordCount()->GetValue(), 10);
}
#else
namespace
{

// Windows has no About box of its own for more than a name and a version:
// the toolkit shows its generic one, modally. This answers it and keeps the
// texts it showed.
class ExpectAboutBox : public wxExpectModalBase<wxGenericAboutDialog, ExpectAboutBox>
{
public:
    ExpectAboutBox(wxString& title, wxString& texts, bool& hasIcon)
        : m_title(title), m_texts(texts), m_hasIcon(hasIcon)
    {
    }

protected:
    // Runs in place of the modal loop, so no user is needed; the returned id becomes the dialog's
    // answer. The method is const, yet it can fill in the caller's variables because the members
    // are references.
    int OnInvoked(wxGenericAboutDialog* dialog) const override
    {
        m_title = dialog->GetTitle();
        Collect(dialog);
        return wxID_OK;
    }

private:
    // Goes down through nested windows, since labels may sit inside panels. Each label gets a line
    // feed, so a search for "Parrotine 1.1\n" matches only where a line ends there. The icon flag
    // is only ever raised, so later children cannot clear it.
    void Collect(wxWindow* window) const
    {
        for (wxWindow* child : window->GetChildren())
        {
            if (dynamic_cast<wxStaticText*>(child))
                m_texts += child->GetLabel() + "\n";
            m_hasIcon |= dynamic_cast<wxStaticBitmap*>(child) != nullptr;
            Collect(child);
        }
    }

    wxString& m_title;
    wxString& m_texts;
    bool& m_hasIcon;
};

} // namespace

TEST_F(MainDialogTest, AboutButtonShowsTheBoxTwiceAlikeAndChangesNothing)
{
    Input()->SetValue("sample");
    Output()->SetValue("result");
    wxString shown[2];
    for (int click = 0; click < 2; ++click)
    {
        // Fresh in each round, so the first box's title or icon cannot stand in for the second's.
        wxString title;
        bool hasIcon = false;
        wxTEST_DIALOG(Click(AboutButton()), ExpectAboutBox(title, shown[click], hasIcon));
        EXPECT_EQ(title, "About Parrotine") << "click " << click;
        // The generic box puts the version after the name.
        EXPECT_TRUE(shown[click].Contains("Parrotine 1.1\n")) << shown[click];
        EXPECT_TRUE(shown[click].Contains("The Parrotine developers")) << shown[click];
        EXPECT_TRUE(shown[click].Contains("Parrotine uses the wxWidgets libraries.\n"))
            << shown[click];
        EXPECT_TRUE(hasIcon) << "click " << click;
    }
    EXPECT_EQ(shown[0], shown[1]);
    EXPECT_EQ(Input()->GetValue(), "sample");
    EXPECT_EQ(Output()->GetValue(), "result");
    EXPECT_EQ(WordCount()->GetValue(), 10);
}
#endif
