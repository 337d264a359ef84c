// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/Control.h"

#include <QPointer>
#include <QString>
#include <functional>

namespace fw {

class ListboxModel;
class ListboxView;

//! A list of rows of text cells, one or more columns. The cells live in a compact store
//! behind a model/view table, so a list of a hundred thousand rows costs little, shown
//! or not.
class Listbox : public Control
{
    Q_OBJECT
public:
    //! Runs before the list handles a click on a cell; True keeps the list from
    //! handling the click itself (no selecting, no dragging). x and y are in the cell.
    using CellClickHandler = std::function<bool(Listbox* list, int row, int column, int x, int y)>;

    Listbox(Window* owner, const QString& name);
    ~Listbox() override;

    //! Appends a row with its column 0 set; the others are empty.
    void AddRow(const QString& text);
    //! Puts a row with its column 0 set before row (at the end when row is ListCount).
    void InsertRow(int row, const QString& text);
    void RemoveRow(int row);
    void DeleteAllRows();
    int ListCount() const;
    //! The row added last, -1 when none.
    int LastIndex() const { return m_lastIndex; }

    QString Cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    //! Column 0 of the selected row, empty when no row is selected.
    QString Text() const;

    //! The selected row (the first one when several are), -1 when none.
    int ListIndex() const { return m_listIndex; }
    //! Selects that row alone (-1: none); raises Change when the selection changes.
    void setListIndex(int row);

    //! Rows separated by line ends (CR), cells by TAB.
    void setInitialValue(const QString& text);

    int ColumnCount() const;
    void setColumnCount(int count);
    //! Comma-separated widths, each in pixels or a percentage of the list's width
    //! ("50%,50%", "120, 40%"); columns without a width share what is left.
    void setColumnWidths(const QString& widths);
    QString ColumnWidths() const { return m_columnWidths; }
    //! 0 the platform's default (none), 1 none, 2 thin dotted rules, 3 and up thin solid rules.
    void setGridLinesHorizontal(int style);
    void setGridLinesVertical(int style);
    void setHasHeading(bool on);
    //! Once a row is selected, the user cannot leave the list without one.
    void setRequiresSelection(bool on);
    bool RequiresSelection() const { return m_requiresSelection; }
    //! The user reorders rows by dragging them within the list.
    void setEnableDragReorder(bool on);
    bool EnableDragReorder() const { return m_dragReorder; }
    //! 0 one row at a time, 1 several rows.
    void setSelectionType(int type);

    //! The first row in view.
    int ScrollPosition() const;
    void setScrollPosition(int row);

    void setCellClickHandler(CellClickHandler handler) { m_cellClick = std::move(handler); }

Q_SIGNALS:
    //! The selection changed, by the user or by the program (also when the selected row
    //! is removed); not when the user drags the selected row to another place.
    void Change(fw::Listbox* list);
    //! An editable cell got the keyboard focus for editing. The cells of this list are
    //! never editable, so the list does not raise it.
    void CellGotFocus(fw::Listbox* list, int row, int column);

protected:
    void applyFont() override;

private:
    friend class ListboxView;
    bool cellClicked(int row, int column, int x, int y);
    void applyColumnWidths();
    void syncListIndex();
    int selectedRow() const;

    QPointer<ListboxView> m_view;
    ListboxModel* m_model = nullptr;
    CellClickHandler m_cellClick;
    QString m_columnWidths;
    int m_listIndex = -1;
    int m_lastIndex = -1;
    bool m_requiresSelection = false;
    bool m_dragReorder = false;
    //! Set while the list changes its rows, so the selection is read once, at the end.
    bool m_changingRows = false;
};

} // namespace fw
