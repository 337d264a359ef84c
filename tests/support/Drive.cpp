// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/Drive.h"

#include "framework/Listbox.h"
#include "framework/Window.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QTableView>
#include <QTest>
#include <memory>

namespace support {

namespace {

// Plays user input straight into the Qt widgets behind the framework's controls. The list
// functions reach the table view through viewOf, turn a row into a point in its viewport and send
// the mouse or drag events there, after pending events have run. rowsOf reads the rows back
// through the framework's own calls, and chooseMenuItem triggers an action found by its object
// name.
QTableView* viewOf(fw::Listbox* list)
{
    return qobject_cast<QTableView*>(list->widget());
}

} // namespace

void clickRow(fw::Listbox* list, int row)
{
    // Rows added since the event loop last ran are not in view yet.
    QCoreApplication::processEvents();
    QTableView* view = viewOf(list);
    // Scroll first: visualRect answers in viewport coordinates, so a row out of view would give a
    // point outside the viewport.
    view->scrollTo(view->model()->index(row, 0));
    const QRect cell = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

bool dragRow(fw::Listbox* list, int from, int before)
{
    QCoreApplication::processEvents();
    QTableView* view = viewOf(list);
    QAbstractItemModel* model = view->model();
    std::unique_ptr<QMimeData> mime(model->mimeData({ model->index(from, 0) }));
    if (!mime)
        return false;
    QPoint at;
    if (before < model->rowCount()) {
        view->scrollTo(model->index(before, 0));
        const QRect target = view->visualRect(model->index(before, 0));
        // One pixel inside the top edge is in the upper half of the row; with before = 2 the drop
        // lands at the top of row 2.
        at = QPoint(target.center().x(), target.top() + 1);
    } else {
        // From the row count on, before means the end of the list, so aim just inside the bottom
        // edge of the last row.
        view->scrollToBottom();
        const QRect last = view->visualRect(model->index(model->rowCount() - 1, 0));
        at = QPoint(last.center().x(), last.bottom() - 1);
    }
    QDragEnterEvent enter(at, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &enter);
    // A refused enter ends the drag here, with no move or drop sent.
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(at, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    QDropEvent drop(at, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drop);
    return drop.isAccepted();
}

QStringList rowsOf(const fw::Listbox* list)
{
    QStringList rows;
    for (int r = 0; r < list->ListCount(); ++r)
        rows << list->Cell(r, 0) + QLatin1Char('|') + list->Cell(r, 1);
    return rows;
}

bool chooseMenuItem(fw::Window* window, const QString& name)
{
    auto* bar = window->widget()->findChild<QMenuBar*>();
    if (!bar)
        return false;
    for (QAction* action : bar->findChildren<QAction*>()) {
        if (action->objectName() == name) {
            action->trigger();
            return true;
        }
    }
    return false;
}

} // namespace support
