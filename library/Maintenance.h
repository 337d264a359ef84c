// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/Window.h"
#include "store/TestStore.h"

#include <QStringList>
#include <vector>

namespace fw {
// Declares the editor window, whose handlers work straight on its controls instead of a separate
// model: Tests holds the test names and TestLB the cards being edited. Layout and CreateControls
// build the window, Event_Open loads the index, and Event_Close writes it back. The control types
// are only named here, since pointers to them need no more. The accessors let other code reach the
// controls, and give null until CreateControls has run.
class Label;
class Line;
class Listbox;
class PushButton;
class TextArea;
class TextField;
} // namespace fw

//! What the test editor tells the rest of the program: the moments at which the control
//! panel has to follow it. One object for the whole run, so it can be listened to before
//! any maintenance window exists.
class MaintenanceNews : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    //! A maintenance window opened: no practice may go on, and no snoozed card come back,
    //! while tests are edited.
    void Opened();
    //! A maintenance window closed (not on the way out of the program): tests is its list
    //! of tests, which the control panel lists from now on; empty when the window could
    //! not read the index, and then the panel keeps its own list.
    void Closed(const QStringList& tests);
};

//! The one announcer of the test editor.
MaintenanceNews* maintenanceNews();

//! The test editor: the list of tests, the cards of the test in the editor, the question
//! and answer fields, and the buttons that add, change, delete, save and import.
class Maintenance : public fw::Window
{
    Q_OBJECT
public:
    Maintenance();
    ~Maintenance() override;

    fw::Listbox* TestLB() const { return m_TestLB; }
    fw::PushButton* LoadTestFile() const { return m_LoadTestFile; }
    fw::PushButton* SaveTest() const { return m_SaveTest; }
    fw::Listbox* DefaultTest() const { return m_DefaultTest; }
    fw::Listbox* Tests() const { return m_Tests; }
    fw::Label* StaticText4() const { return m_StaticText4; }
    fw::Label* StaticText5() const { return m_StaticText5; }
    fw::Label* StaticText6() const { return m_StaticText6; }
    fw::TextField* TestName() const { return m_TestName; }
    fw::PushButton* DeleteTest() const { return m_DeleteTest; }
    fw::Line* Line1() const { return m_Line1; }
    fw::TextArea* QField() const { return m_QField; }
    fw::TextArea* AField() const { return m_AField; }
    fw::Label* StaticText8() const { return m_StaticText8; }
    fw::Label* StaticText9() const { return m_StaticText9; }
    fw::PushButton* AddQA() const { return m_AddQA; }
    fw::PushButton* DeleteQA() const { return m_DeleteQA; }
    fw::Line* Line2() const { return m_Line2; }
    fw::PushButton* UpdateQA() const { return m_UpdateQA; }
    fw::Line* Line3() const { return m_Line3; }
    fw::Label* StaticText10() const { return m_StaticText10; }
    fw::PushButton* ClearInfo() const { return m_ClearInfo; }
    fw::Label* RowNo() const { return m_RowNo; }

    // Each handler serves one control, so it uses the members and ignores the control passed in.
    bool TestLB_CellClick(fw::Listbox* c, int row, int column, int x, int y);
    void TestLB_CellGotFocus(fw::Listbox* c, int row, int column);
    void TestLB_Change(fw::Listbox* c);
    void LoadTestFile_Action(fw::PushButton* c);
    void SaveTest_Action(fw::PushButton* c);
    void Tests_Change(fw::Listbox* c);
    void DeleteTest_Action(fw::PushButton* c);
    void QField_TextChange(fw::TextArea* c);
    void AField_TextChange(fw::TextArea* c);
    void AddQA_Action(fw::PushButton* c);
    void DeleteQA_Action(fw::PushButton* c);
    void UpdateQA_Action(fw::PushButton* c);
    void ClearInfo_Action(fw::PushButton* c);

    //! Stores the test in the editor; false (and the user told) when it was not stored.
    bool saveFileData();
    void getIndex();
    //! Yes when the index was written from Tests.
    TestStore::Written saveIndex();
    void getFileData();
    void getNewFileData();

protected:
    void Layout() override;
    void CreateControls() override;
    // Virtual, so a derived window can supply other controls through the same CreateControls.
    virtual void _CreateControls0();
    void Event_Open() override;
    void Event_Close() override;

private:
    bool storeTest(const QString& name, const TestStore::Cards& cards, const std::vector<int>& replacedRows);
    //! Why the index cannot be written now; empty when it can.
    QString indexRefusal() const;
    void cardButtonsFollowTheFields();
    QStringList testNames() const;
    void showCard(const TestStore::Card& card);
    TestStore::Cards editorCards() const;

    //! What reading the index found when the window opened.
    bool m_indexRead = false;
    bool m_indexUtf8 = true;

    // The controls are created with this window as their owner, and this class does not delete
    // them itself.
    fw::Listbox* m_TestLB = nullptr;
    fw::PushButton* m_LoadTestFile = nullptr;
    fw::PushButton* m_SaveTest = nullptr;
    fw::Listbox* m_DefaultTest = nullptr;
    fw::Listbox* m_Tests = nullptr;
    fw::Label* m_StaticText4 = nullptr;
    fw::Label* m_StaticText5 = nullptr;
    fw::Label* m_StaticText6 = nullptr;
    fw::TextField* m_TestName = nullptr;
    fw::PushButton* m_DeleteTest = nullptr;
    fw::Line* m_Line1 = nullptr;
    fw::TextArea* m_QField = nullptr;
    fw::TextArea* m_AField = nullptr;
    fw::Label* m_StaticText8 = nullptr;
    fw::Label* m_StaticText9 = nullptr;
    fw::PushButton* m_AddQA = nullptr;
    fw::PushButton* m_DeleteQA = nullptr;
    fw::Line* m_Line2 = nullptr;
    fw::PushButton* m_UpdateQA = nullptr;
    fw::Line* m_Line3 = nullptr;
    fw::Label* m_StaticText10 = nullptr;
    fw::PushButton* m_ClearInfo = nullptr;
    fw::Label* m_RowNo = nullptr;
};

//! The one live maintenance window, made (hidden) when there is none.
class Maintenance* Maintenance();
