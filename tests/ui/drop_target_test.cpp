// Text dropped on the dialog replaces the sample and nothing else.
#include "main_dialog_fixture.h"

#include "ui/trigram_drop_target.h"

TEST_F(MainDialogTest, DialogAndEveryControlHaveTheDropTarget)
{
    EXPECT_NE(dynamic_cast<TrigramDropTarget*>(m_dialog->GetDropTarget()), nullptr);
    for (wxWindow* control : Controls())
        EXPECT_NE(dynamic_cast<TrigramDropTarget*>(control->GetDropTarget()), nullptr)
            << control->GetName();
}

TEST_F(MainDialogTest, DropsReplaceTheWholeSample)
{
    const struct
    {
        const char* name;
        wxString before;
        wxString dropped;
        wxPoint where;
        bool accepted;
        wxString after;
    } cases[] = {
        {"replaces", "text A", "text B", wxPoint(0, 0), true, "text B"},
        {"position is ignored", "text A", "text B", wxPoint(300, 200), true, "text B"},
        {"same text twice leaves one copy", "text B", "text B", wxPoint(5, 5), true, "text B"},
        {"empty drop refused", "text A", "", wxPoint(5, 5), false, "text A"},
        {"line breaks and tabs kept", "", "one\ntwo\r\n\tthree", wxPoint(5, 5), true,
         "one\ntwo\r\n\tthree"},
    };
    auto* target = static_cast<wxTextDropTarget*>(m_dialog->GetDropTarget());
    Output()->SetValue("previous result");
    WordCount()->SetValue(42);
    for (const auto& c : cases)
    {
        Input()->SetValue(c.before);
        EXPECT_EQ(target->OnDropText(c.where.x, c.where.y, c.dropped), c.accepted) << c.name;
        EXPECT_EQ(Input()->GetValue(), c.after) << c.name;
    }
    EXPECT_EQ(Output()->GetValue(), "previous result");
    EXPECT_EQ(WordCount()->GetValue(), 42);
}

TEST(TrigramDropTarget, WithoutADialogRefusesEveryDrop)
{
    TrigramDropTarget target(nullptr);
    EXPECT_FALSE(target.OnDropText(0, 0, "text"));
}
