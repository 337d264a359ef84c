// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/Listbox.h"

#include <QAbstractTableModel>
#include <QCursor>
#include <QDrag>
#include <QDropEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStringDecoder>
#include <QStyledItemDelegate>
#include <QTableView>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace fw {

namespace {

// Cells are kept as UTF-8 in large shared chunks, each cell a (chunk, offset, length)
// triple: a list of 100,000 cards costs little more than their text. A changed or
// removed cell leaves its old bytes behind; the chunks are rewritten when such garbage
// outweighs the live text.
class CellStore
{
public:
    // Counts the stored rows, which can run ahead of the rows that ListboxModel has told the view
    // about.
    int rows() const { return m_rows; }
    int columns() const { return static_cast<int>(m_cells.size()); }

    // Kept cells are left as they are, and new columns get one empty span per row so that each
    // column stays m_rows long. Text of dropped columns is only booked as garbage here; a later
    // set or removeRow may then rewrite the chunks.
    void setColumns(int count)
    {
        for (size_t c = static_cast<size_t>(count); c < m_cells.size(); ++c)
            for (const Span& s : m_cells[c])
                m_garbage += s.length;
        m_cells.resize(static_cast<size_t>(count));
        for (auto& column : m_cells)
            column.resize(static_cast<size_t>(m_rows));
    }

    // Takes no chunk space: an empty cell is a span of length 0.
    void appendRow()
    {
        for (auto& column : m_cells)
            column.push_back(Span {});
        ++m_rows;
    }

    QString get(int row, int column) const
    {
        // Row and column are not checked here; callers such as Listbox::Cell do that first.
        const Span& s = m_cells[static_cast<size_t>(column)][static_cast<size_t>(row)];
        // An empty span still says chunk 0, which may not exist yet, so it must not reach the
        // lookup in m_chunks.
        if (s.length == 0)
            return QString();
        // A cell's text may begin with U+FEFF: it is no byte-order mark here.
        QStringDecoder decoder(
            QStringConverter::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        return decoder(QByteArrayView(m_chunks[s.chunk].data.get() + s.offset, s.length));
    }

    //! The start of a cell's text, at most most UTF-16 units and never half a character.
    QString start(int row, int column, qsizetype most) const
    {
        const Span& s = m_cells[static_cast<size_t>(column)][static_cast<size_t>(row)];
        // A character takes at most three bytes per UTF-16 unit: enough bytes for most
        // whole units and one more, so a sequence cut at the end lies past the cut.
        const qsizetype bytes = std::min<qsizetype>(s.length, (most + 1) * 3);
        // Leaves before the chunk lookup for the same reason as in get.
        if (bytes == 0)
            return QString();
        QStringDecoder decoder(
            QStringConverter::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        QString text = decoder(QByteArrayView(m_chunks[s.chunk].data.get() + s.offset, bytes));
        // With most at 1000, up to 3003 bytes are decoded. Plain ASCII then gives 3003 units and
        // is cut to 1000; if unit 1000 is the first half of a surrogate pair, that half goes too
        // and 999 remain.
        if (text.size() > most) {
            text.truncate(most);
            if (text.back().isHighSurrogate())
                text.chop(1);
        }
        return text;
    }

    void set(int row, int column, QStringView text)
    {
        Span& s = m_cells[static_cast<size_t>(column)][static_cast<size_t>(row)];
        // Old bytes are never overwritten in place, even when the new text would fit or is the
        // same; they only count as garbage.
        m_garbage += s.length;
        s = write(text);
        // This has to come last: a rewrite replaces m_cells, and the reference s would then point
        // into freed memory.
        compactIfWasteful();
    }

    // Closes the gap in each column, so the cost grows with the number of rows behind the removed
    // one. The text itself stays in its chunk until a rewrite.
    void removeRow(int row)
    {
        for (auto& column : m_cells) {
            m_garbage += column[static_cast<size_t>(row)].length;
            column.erase(column.begin() + row);
        }
        --m_rows;
        compactIfWasteful();
    }

    //! Moves a row so that it ends up at index `to`.
    void moveRow(int from, int to)
    {
        // Only the spans move, the text stays where it is. With rows A B C D, moving 1 to 3
        // rotates B C D into C D B and gives A C D B; moving 3 to 1 gives A D B C.
        for (auto& column : m_cells) {
            auto first = column.begin();
            if (from < to)
                std::rotate(first + from, first + from + 1, first + to + 1);
            else
                std::rotate(first + to, first + from, first + from + 1);
        }
    }

    // Keeps the number of columns, so rows can be added again at once. Swapping with an empty
    // vector gives the memory back, which vector::clear would not do.
    void clear()
    {
        for (auto& column : m_cells)
            std::vector<Span>().swap(column);
        m_chunks.clear();
        m_fill = -1;
        m_rows = 0;
        m_used = 0;
        m_garbage = 0;
    }

private:
    // Length counts UTF-8 bytes, not characters. Where it is 0, chunk and offset mean nothing.
    struct Span
    {
        uint32_t chunk = 0;
        uint32_t offset = 0;
        uint32_t length = 0;
    };
    // Bytes from used up to size are free. The data block stays at its address when m_chunks
    // grows, but a Chunk reference does not.
    struct Chunk
    {
        std::unique_ptr<char[]> data;
        uint32_t size = 0;
        uint32_t used = 0;
    };
    static constexpr uint32_t kChunkSize = 64 * 1024;

    // Room for `bytes` more bytes: the chunk being filled, a fresh one, or one of its
    // own for a cell larger than a chunk.
    Chunk& room(size_t bytes, uint32_t* index)
    {
        // A chunk that is too full for the request is left for good when a fresh one takes over as
        // m_fill; its unused tail counts neither as used nor as garbage.
        if (m_fill >= 0) {
            Chunk& fill = m_chunks[static_cast<size_t>(m_fill)];
            if (fill.size - fill.used >= bytes) {
                *index = static_cast<uint32_t>(m_fill);
                return fill;
            }
        }
        const auto size = static_cast<uint32_t>(std::max<size_t>(bytes, kChunkSize));
        m_chunks.push_back(Chunk { std::unique_ptr<char[]>(new char[size]), size, 0 });
        *index = static_cast<uint32_t>(m_chunks.size() - 1);
        // A chunk made larger for one big cell does not become the filling chunk, so the current
        // one goes on taking small cells.
        if (size == kChunkSize)
            m_fill = static_cast<int>(*index);
        return m_chunks.back();
    }

    // Reserves the worst case but takes only what was encoded: ten ASCII letters ask room for 30
    // bytes and advance used by 10. Measuring starts at 21,846 units, whose worst case of 65,538
    // bytes exceeds a chunk; 30,000 ASCII letters then need just 30,000 bytes and still fit an
    // ordinary chunk.
    Span write(QStringView text)
    {
        if (text.isEmpty())
            return Span {};
        // One UTF-16 unit never takes more than three UTF-8 bytes.
        const size_t worst = static_cast<size_t>(text.size()) * 3;
        // A long text is measured first and encoded straight into its place, so that no
        // copy of it three times its size is made on the way.
        const size_t needed = worst > kChunkSize ? utf8Length(text) : worst;
        uint32_t index = 0;
        Chunk& chunk = room(needed, &index);
        char* start = chunk.data.get() + chunk.used;
        const size_t length = encodeUtf8(text, start);
        const Span span { index, chunk.used, static_cast<uint32_t>(length) };
        chunk.used += static_cast<uint32_t>(length);
        m_used += length;
        return span;
    }

    // Copies text that is already UTF-8, so the exact length is known and no worst case is
    // reserved. Compaction uses it to fill the fresh store; length must not be 0 there, as empty
    // cells keep an empty span.
    Span writeBytes(const char* bytes, size_t length)
    {
        uint32_t index = 0;
        Chunk& chunk = room(length, &index);
        std::memcpy(chunk.data.get() + chunk.used, bytes, length);
        const Span span { index, chunk.used, static_cast<uint32_t>(length) };
        chunk.used += static_cast<uint32_t>(length);
        m_used += length;
        return span;
    }

    //! The bytes that encodeUtf8 writes for text.
    static size_t utf8Length(QStringView text)
    {
        // The branches must match those of encodeUtf8 one for one. A count that came out too small
        // would let the encoder write past the end of the chunk.
        size_t length = 0;
        const char16_t* p = text.utf16();
        const qsizetype n = text.size();
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = p[i];
            if (c < 0x80) {
                length += 1;
            } else if (c < 0x800) {
                length += 2;
            } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1])) {
                ++i;
                length += 4;
            } else {
                length += 3;
            }
        }
        return length;
    }

    // Writes without any bounds check: out must have room for utf8Length(text) bytes, or for three
    // per unit. Returns the number of bytes written; no terminating zero is added.
    static size_t encodeUtf8(QStringView text, char* out)
    {
        char* d = out;
        const char16_t* p = text.utf16();
        const qsizetype n = text.size();
        for (qsizetype i = 0; i < n; ++i) {
            char32_t c = p[i];
            if (c < 0x80) {
                *d++ = static_cast<char>(c);
                continue;
            }
            // Two bytes carry 5 and 6 bits: U+00E9 becomes C3 A9.
            if (c < 0x800) {
                *d++ = static_cast<char>(0xC0 | (c >> 6));
                *d++ = static_cast<char>(0x80 | (c & 0x3F));
                continue;
            }
            // A surrogate pair makes one character of four bytes, D83D DE00 becoming F0 9F 98 80,
            // and ++i skips its second half. A surrogate without its partner falls through to the
            // three-byte form below.
            if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1])) {
                c = QChar::surrogateToUcs4(static_cast<char16_t>(c), p[++i]);
                *d++ = static_cast<char>(0xF0 | (c >> 18));
                *d++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
                *d++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                *d++ = static_cast<char>(0x80 | (c & 0x3F));
                continue;
            }
            *d++ = static_cast<char>(0xE0 | (c >> 12));
            *d++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *d++ = static_cast<char>(0x80 | (c & 0x3F));
        }
        return static_cast<size_t>(d - out);
    }

    void compactIfWasteful()
    {
        // m_used counts garbage too, so the second test asks whether garbage has reached half of
        // all bytes written. With 200,000 used, 90,000 of garbage changes nothing, while 100,000
        // starts a rewrite that leaves 100,000 used and none wasted. A rewrite thus copies no more
        // bytes than it frees, and the 64 KiB floor spares small lists from frequent ones.
        if (m_garbage < kChunkSize || m_garbage * 2 < m_used)
            return;
        // Old and new chunks exist side by side until the move at the end, so memory peaks during
        // a rewrite. The cells' spans all change; none may be held across this call.
        CellStore fresh;
        fresh.m_rows = m_rows;
        fresh.m_cells.resize(m_cells.size());
        for (size_t c = 0; c < m_cells.size(); ++c) {
            auto& column = fresh.m_cells[c];
            column.reserve(m_cells[c].size());
            for (const Span& s : m_cells[c])
                column.push_back(
                    s.length ? fresh.writeBytes(m_chunks[s.chunk].data.get() + s.offset, s.length) : Span {});
        }
        *this = std::move(fresh);
    }

    // Each inner vector holds m_rows spans.
    std::vector<std::vector<Span>> m_cells; // per column, per row
    std::vector<Chunk> m_chunks;
    // Index of the chunk that takes new small cells; -1 while there is none.
    int m_fill = -1;
    int m_rows = 0;
    // Bytes written since the last rewrite or clear, live and dead together.
    size_t m_used = 0;
    size_t m_garbage = 0;
};

// The one format the model offers and accepts for drags.
const QString kRowMime = QStringLiteral("application/x-torvane-listbox-row");

} // namespace

// The table model over the store. Rows added in a burst are announced to the view in
// one insertion, from the event loop or before any other change: announcing each of
// 100,000 rows would cost more than storing them.
class ListboxModel final : public QAbstractTableModel
{
public:
    explicit ListboxModel(QObject* parent)
        : QAbstractTableModel(parent)
    {
        // A list has at least one column from the start, since AddRow writes to column 0.
        m_store.setColumns(1);
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // Gives the announced rows, not the stored ones: Qt requires the count to change only
        // between the begin and end calls of an insertion, removal or reset.
        return parent.isValid() ? 0 : m_announced;
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_store.columns();
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return QVariant();
        // A cell shows one line, cut to its column's width: its start is all that can be
        // seen, and laying out a text of millions of characters would take gigabytes.
        constexpr qsizetype kShown = 1000;
        return m_store.start(index.row(), index.column(), kShown);
    }

    // Qt's default would number the columns; a heading that is shown stays blank instead.
    QVariant headerData(int, Qt::Orientation, int) const override { return QVariant(); }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // The invalid index stands for the space between and below the rows. Only it accepts
        // drops, so a row can be dropped between others but not onto one.
        if (!index.isValid())
            return m_dragEnabled ? Qt::ItemIsDropEnabled : Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
        if (m_dragEnabled)
            f |= Qt::ItemIsDragEnabled;
        return f;
    }

    const CellStore& store() const { return m_store; }
    int rows() const { return m_store.rows(); }

    void setColumnCount(int count)
    {
        // Pending rows are announced first, so that m_announced equals the stored rows when the
        // view reads the model afresh after the reset.
        flush();
        beginResetModel();
        m_store.setColumns(count);
        endResetModel();
    }

    void appendRow()
    {
        m_store.appendRow();
        // However many rows a burst adds, one call is queued. If something else flushes before it
        // runs, it finds nothing to announce or just the rows added since.
        if (!m_flushQueued) {
            m_flushQueued = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_flushQueued = false;
                    flush();
                },
                Qt::QueuedConnection);
        }
    }

    void setCell(int row, int column, QStringView text)
    {
        m_store.set(row, column, text);
        // The view has not heard of later rows yet and will read their cells once they are
        // announced. Not flushing here keeps filling a long list cheap.
        if (row < m_announced) {
            const QModelIndex i = index(row, column);
            Q_EMIT dataChanged(i, i, { Qt::DisplayRole });
        }
    }

    void removeRow(int row)
    {
        // The row may be one the view does not know yet; removal can only be announced for rows
        // that were announced before.
        flush();
        beginRemoveRows(QModelIndex(), row, row);
        m_store.removeRow(row);
        --m_announced;
        endRemoveRows();
    }

    void clear()
    {
        // The reset covers unannounced rows as well, so no flush is needed. A flush still in the
        // queue then finds 0 of 0 rows and does nothing.
        beginResetModel();
        m_store.clear();
        m_announced = 0;
        endResetModel();
    }

    //! Tells the view of the rows added since it last heard.
    void flush()
    {
        // With 3 rows announced and 5 stored, the insertion below covers rows 3 to 4.
        if (m_announced >= m_store.rows())
            return;
        beginInsertRows(QModelIndex(), m_announced, m_store.rows() - 1);
        m_announced = m_store.rows();
        endInsertRows();
    }

    void setDragEnabled(bool on) { m_dragEnabled = on; }

    // destinationChild follows Qt's convention: the row to go before, counted while the moved row
    // is still in place. One row at a time, within this list.
    bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count, const QModelIndex& destinationParent,
        int destinationChild) override
    {
        flush();
        if (sourceParent.isValid() || destinationParent.isValid() || count != 1 || sourceRow < 0
            || sourceRow >= m_announced || destinationChild < 0 || destinationChild > m_announced)
            return false;
        // Qt refuses a move that would leave the row where it is, that is, before itself or before
        // its successor.
        if (!beginMoveRows(QModelIndex(), sourceRow, sourceRow, QModelIndex(), destinationChild))
            return false;
        // A row moving down leaves a gap above its target, hence the minus one: moving row 1
        // before 4 in a list of four makes it row 3.
        m_store.moveRow(sourceRow, destinationChild > sourceRow ? destinationChild - 1 : destinationChild);
        endMoveRows();
        return true;
    }

    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    QStringList mimeTypes() const override { return { kRowMime }; }

    // A dragged row names its list, so that a row can only be dropped where it came from.
    QMimeData* mimeData(const QModelIndexList& indexes) const override
    {
        if (indexes.isEmpty())
            return nullptr;
        auto* mime = new QMimeData();
        // The data reads as the model's address, a space and the row number. The address is only
        // compared as text in draggedRow, never turned back into a pointer.
        mime->setData(kRowMime,
            QByteArray::number(reinterpret_cast<quintptr>(this)) + ' ' + QByteArray::number(indexes.first().row()));
        return mime;
    }

    //! The dragged row, or -1 when the data comes from anywhere else.
    int draggedRow(const QMimeData* mime) const
    {
        if (!mime || !m_dragEnabled)
            return -1;
        const QList<QByteArray> parts = mime->data(kRowMime).split(' ');
        // Data without this format is empty and splits into a single part, so it ends here too.
        if (parts.size() != 2 || parts[0] != QByteArray::number(reinterpret_cast<quintptr>(this)))
            return -1;
        bool ok = false;
        const int row = parts[1].toInt(&ok);
        // The list may have become shorter during the drag, so the row is checked against the
        // current count.
        return ok && row >= 0 && row < m_announced ? row : -1;
    }

    bool canDropMimeData(const QMimeData* mime, Qt::DropAction action, int, int, const QModelIndex&) const override
    {
        return action == Qt::MoveAction && draggedRow(mime) >= 0;
    }

    // `row` is the row the dragged one goes before; -1 drops it at the end.
    bool dropMimeData(const QMimeData* mime, Qt::DropAction action, int row, int, const QModelIndex& parent) override
    {
        const int from = draggedRow(mime);
        if (action != Qt::MoveAction || from < 0 || parent.isValid())
            return false;
        if (row < 0 || row > m_announced)
            row = m_announced;
        moveRows(QModelIndex(), from, 1, QModelIndex(), row);
        return true;
    }

private:
    CellStore m_store;
    // Rows the view knows of: the first m_announced of the store. It never exceeds the stored
    // count.
    int m_announced = 0;
    bool m_flushQueued = false;
    bool m_dragEnabled = false;
};

namespace {

// Draws the grid lines that the list sets per direction, in place of the view's own grid, which is
// switched off. Styles below 2 draw nothing, 2 is dotted and higher ones are solid.
class GridDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    int horizontal = 0;
    int vertical = 0;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The cell goes first, so that its background or selection colour does not cover the
        // lines.
        QStyledItemDelegate::paint(painter, option, index);
        if (!drawn(horizontal) && !drawn(vertical))
            return;
        painter->save();
        const QWidget* widget = option.widget;
        // A style that gives 0 as its line colour is taken to have none, and the palette's Mid
        // colour serves.
        const int rgb = widget ? widget->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, widget) : 0;
        const QColor color = rgb ? QColor::fromRgb(static_cast<QRgb>(rgb)) : option.palette.color(QPalette::Mid);
        const QRect r = option.rect;
        if (drawn(horizontal)) {
            painter->setPen(QPen(color, 0, horizontal == 2 ? Qt::DotLine : Qt::SolidLine));
            painter->drawLine(r.bottomLeft(), r.bottomRight());
        }
        // No line follows the last column: three columns get lines after the first and the second.
        if (drawn(vertical) && index.column() + 1 < index.model()->columnCount()) {
            painter->setPen(QPen(color, 0, vertical == 2 ? Qt::DotLine : Qt::SolidLine));
            painter->drawLine(r.topRight(), r.bottomRight());
        }
        painter->restore();
    }

private:
    static bool drawn(int style) { return style >= 2; }
};

} // namespace

// The table widget behind Listbox. It passes presses to the list before selecting, keeps a
// required selection, refits the columns on resize and carries out reordering by drag itself. It
// uses m_list unchecked, so the list must outlive it.
class ListboxView final : public QTableView
{
public:
    explicit ListboxView(Listbox* list)
        : m_list(list)
    {
    }

    GridDelegate* grid = nullptr;

    //! Brings the scroll range up to date with the rows, shown or not.
    void layoutNow()
    {
        // Qt puts off the layout after rows are inserted. Without both calls the scroll bar would
        // keep its old range and cut off a position among the new rows.
        executeDelayedItemsLayout();
        updateGeometries();
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        const QPoint pos = event->position().toPoint();
        const QModelIndex index = indexAt(pos);
        if (index.isValid() && event->button() == Qt::LeftButton) {
            const QPoint inCell = pos - visualRect(index).topLeft();
            // The list's handler sees the press first, with the position relative to the cell's
            // top left corner. When it returns true the press ends here and the selection does not
            // change.
            if (m_list->cellClicked(index.row(), index.column(), inCell.x(), inCell.y())) {
                event->accept();
                return;
            }
        } else if (!index.isValid() && !m_list->m_requiresSelection && selectionModel()) {
            // A click below the rows leaves the list without a selection.
            selectionModel()->clearSelection();
        }
        QTableView::mousePressEvent(event);
    }

    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override
    {
        const QItemSelectionModel::SelectionFlags command = QTableView::selectionCommand(index, event);
        // A required selection is only kept, not created: while nothing is selected, Qt's command
        // goes through unchanged.
        if (!m_list->m_requiresSelection || !selectionModel() || !selectionModel()->hasSelection())
            return command;
        // A press on the empty area below the rows would clear the selection.
        if (!index.isValid() && (command & QItemSelectionModel::Clear))
            return QItemSelectionModel::NoUpdate;
        // Ctrl+click on a selected row would take it out of the selection.
        if ((command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
            && selectionModel()->isSelected(index))
            return QItemSelectionModel::NoUpdate;
        return command;
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QTableView::resizeEvent(event);
        // Percentages and shared widths depend on the viewport's width.
        m_list->applyColumnWidths();
    }

    // The list moves the row itself on the drop; the drag only carries which row.
    void startDrag(Qt::DropActions) override
    {
        const QModelIndex current = currentIndex();
        // The current row can be unselected, for instance after the selection was cleared; there
        // is then nothing to drag.
        if (!current.isValid() || !selectionModel()->isSelected(current))
            return;
        const int row = current.row();
        QMimeData* mime = model()->mimeData({ model()->index(row, 0) });
        if (!mime)
            return;
        auto* drag = new QDrag(this);
        drag->setMimeData(mime);
        const QRect rect
            = visualRect(model()->index(row, 0)) | visualRect(model()->index(row, model()->columnCount() - 1));
        if (rect.isValid()) {
            drag->setPixmap(viewport()->grab(rect));
            // The picture is held at the point where the pointer grabbed the row.
            drag->setHotSpot(viewport()->mapFromGlobal(QCursor::pos()) - rect.topLeft());
        }
        // The result is ignored on purpose of the model's own move: Qt's startDrag would remove
        // the source row after a move, and here dropEvent has already put it in place.
        drag->exec(Qt::MoveAction, Qt::MoveAction);
    }

    // Rows are taken from this list only; the data names the list it came from.
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        if (!acceptsDrag(event))
            return;
        QTableView::dragEnterEvent(event);
        // Set after the base class has run, which handles scrolling and the drop indicator but may
        // refuse the spot; for a row of this list the move is accepted anywhere.
        event->setDropAction(Qt::MoveAction);
        event->accept();
    }

    void dragMoveEvent(QDragMoveEvent* event) override
    {
        if (!acceptsDrag(event))
            return;
        QTableView::dragMoveEvent(event);
        event->setDropAction(Qt::MoveAction);
        event->accept();
    }

    void dropEvent(QDropEvent* event) override
    {
        auto* listModel = static_cast<ListboxModel*>(model());
        if (listModel->draggedRow(event->mimeData()) < 0) {
            event->ignore();
            return;
        }
        const QPoint pos = event->position().toPoint();
        const QModelIndex index = indexAt(pos);
        // Below the rows the drop goes to the end. On a row, the upper half means before it and
        // the lower half after it: row 0 dropped on the lower half of row 2 gives 3, and ends up
        // as row 2.
        int before = model()->rowCount();
        if (index.isValid())
            before = index.row() + (pos.y() >= visualRect(index).center().y() ? 1 : 0);
        listModel->dropMimeData(event->mimeData(), Qt::MoveAction, before, 0, QModelIndex());
        event->setDropAction(Qt::MoveAction);
        event->accept();
        // The base class is not called, so the scrolling, the drag state and the drop indicator
        // are cleaned up here.
        stopAutoScroll();
        setState(NoState);
        viewport()->update();
    }

private:
    bool acceptsDrag(QDropEvent* event) const
    {
        if (static_cast<const ListboxModel*>(model())->draggedRow(event->mimeData()) >= 0)
            return true;
        event->ignore();
        return false;
    }

    Listbox* m_list;
};

// Builds the view over the model and wires selection changes to syncListIndex. The selection model
// is created by setModel, so connecting to it has to wait until after that call.
Listbox::Listbox(Window* owner, const QString& name)
    : Control(owner, name)
{
    m_model = new ListboxModel(this);
    m_view = new ListboxView(this);
    m_view->setModel(m_model);
    m_view->grid = new GridDelegate(m_view);
    m_view->setItemDelegate(m_view->grid);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setTabKeyNavigation(false);
    m_view->setShowGrid(false);
    m_view->setWordWrap(false);
    m_view->setCornerButtonEnabled(false);
    // Scroll values thereby count rows rather than pixels, which ScrollPosition and
    // setScrollPosition rely on.
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_view->setDragDropOverwriteMode(false);
    m_view->setDefaultDropAction(Qt::MoveAction);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->horizontalHeader()->hide();
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->horizontalHeader()->setStretchLastSection(false);
    m_view->horizontalHeader()->setHighlightSections(false);
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { syncListIndex(); });
    // A dragged row keeps its selection at its new place; that is no change of selection.
    connect(m_model, &QAbstractItemModel::rowsAboutToBeMoved, this, [this] { m_changingRows = true; });
    // The selected row has a new number now; it is taken over without raising Change.
    connect(m_model, &QAbstractItemModel::rowsMoved, this, [this] {
        m_changingRows = false;
        m_listIndex = selectedRow();
    });
    setWidget(m_view);
}

Listbox::~Listbox()
{
    // The view calls back into its list; it must not outlive it.
    delete m_view.data();
}

// Empty text needs no write, as a new row's cells are empty already. The view hears of the row
// later, through the model's queued flush.
void Listbox::AddRow(const QString& text)
{
    m_model->appendRow();
    m_lastIndex = m_model->rows() - 1;
    if (!text.isEmpty())
        m_model->setCell(m_lastIndex, 0, text);
}

void Listbox::InsertRow(int row, const QString& text)
{
    if (row < 0 || row > ListCount())
        return;
    // The row is added at the end and then moved up. Inserting at 1 in a list of four adds row 4
    // and moves it to 1; a selected row 2 becomes 3 and no Change is raised. Inserting at
    // ListCount() is a plain append.
    AddRow(text);
    const int last = ListCount() - 1;
    if (row < last) {
        // The selection stays with the rows it was on.
        m_changingRows = true;
        m_model->moveRows(QModelIndex(), last, 1, QModelIndex(), row);
        m_changingRows = false;
        m_listIndex = selectedRow();
        m_lastIndex = row;
    }
}

void Listbox::RemoveRow(int row)
{
    if (row < 0 || row >= ListCount())
        return;
    // Left current, the removed row would hand its selection on to its neighbour;
    // the selection goes with the row instead.
    QItemSelectionModel* selection = m_view->selectionModel();
    if (selection->currentIndex().row() == row)
        selection->clearCurrentIndex();
    // Holds back selection signals sent halfway through the removal. The sync afterwards raises
    // Change at most once: for the selected row itself, or when its number shifts, as from 5 to 4
    // after row 2 goes.
    m_changingRows = true;
    m_model->removeRow(row);
    m_changingRows = false;
    syncListIndex();
}

void Listbox::DeleteAllRows()
{
    // The reset empties the selection; the sync below reports that as one Change if a row was
    // selected.
    m_changingRows = true;
    m_model->clear();
    m_changingRows = false;
    m_lastIndex = -1;
    syncListIndex();
}

int Listbox::ListCount() const
{
    return m_model->rows();
}

QString Listbox::Cell(int row, int column) const
{
    if (row < 0 || row >= ListCount() || column < 0 || column >= ColumnCount())
        return QString();
    // Reads the store directly, so rows not yet announced to the view are found too.
    return m_model->store().get(row, column);
}

void Listbox::setCell(int row, int column, const QString& text)
{
    if (row < 0 || row >= ListCount() || column < 0 || column >= ColumnCount())
        return;
    m_model->setCell(row, column, text);
}

QString Listbox::Text() const
{
    // With several rows selected this is the topmost one's first cell, in full and not cut as for
    // display.
    return m_listIndex >= 0 ? Cell(m_listIndex, 0) : QString();
}

void Listbox::setListIndex(int row)
{
    // -1 is valid and clears the selection; other rows outside the list are ignored.
    if (row < -1 || row >= ListCount())
        return;
    // The model gives an invalid index for a row it has not announced, and selecting that would do
    // nothing useful.
    m_model->flush();
    QItemSelectionModel* selection = m_view->selectionModel();
    if (row < 0)
        selection->clear();
    else
        selection->setCurrentIndex(
            m_model->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Usually the selection signal has done this already, and the second call then finds the same
    // row and stays silent.
    syncListIndex();
}

int Listbox::selectedRow() const
{
    int first = -1;
    const QItemSelection selection = m_view->selectionModel()->selection();
    // Ranges come in no order of rows: 7 to 9 followed by 2 to 3 gives 2.
    for (const QItemSelectionRange& range : selection) {
        if (first < 0 || range.top() < first)
            first = range.top();
    }
    return first;
}

void Listbox::syncListIndex()
{
    if (m_changingRows)
        return;
    const int row = selectedRow();
    // Change follows the topmost selected row only; adding a lower row to a multiple selection
    // raises nothing.
    if (row == m_listIndex)
        return;
    // Stored before the signal, so that handlers reading the list see the new selection.
    m_listIndex = row;
    Q_EMIT Change(this);
}

// Appends one row per line and splits it at tabs. With two columns, "a", tab, "b", CR LF, "c"
// gives the rows (a, b) and (c, empty). An empty line makes an empty row, but a line end at the
// very end adds none.
void Listbox::setInitialValue(const QString& text)
{
    const int columns = ColumnCount();
    const QStringView all(text);
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype end = start;
        while (end < all.size() && all[end] != u'\r' && all[end] != u'\n')
            ++end;
        const QStringView line = all.sliced(start, end - start);
        m_model->appendRow();
        const int row = m_model->rows() - 1;
        qsizetype cellStart = 0;
        for (int column = 0; column < columns; ++column) {
            qsizetype tab = line.indexOf(u'\t', cellStart);
            const bool last = tab < 0;
            if (last)
                tab = line.size();
            m_model->setCell(row, column, line.sliced(cellStart, tab - cellStart));
            // Columns without a field stay empty. In the other direction, fields beyond the last
            // column are dropped.
            if (last)
                break;
            cellStart = tab + 1;
        }
        // A CR LF pair is one line end.
        if (end + 1 < all.size() && all[end] == u'\r' && all[end + 1] == u'\n')
            ++end;
        start = end + 1;
    }
    m_lastIndex = m_model->rows() - 1;
}

int Listbox::ColumnCount() const
{
    return m_model->store().columns();
}

void Listbox::setColumnCount(int count)
{
    count = std::max(1, count);
    if (count == ColumnCount())
        return;
    // The model is reset, which loses the selection. The flag delays the news until the new
    // columns are in place.
    m_changingRows = true;
    m_model->setColumnCount(count);
    m_changingRows = false;
    syncListIndex();
    applyColumnWidths();
}

void Listbox::setColumnWidths(const QString& widths)
{
    m_columnWidths = widths;
    applyColumnWidths();
}

// Each part is a width in pixels or a percentage of the viewport; columns whose part is missing,
// unreadable or negative share the rest equally. With "25%,40", three columns and 200 pixels, the
// widths are 50, 40 and 110.
void Listbox::applyColumnWidths()
{
    const int columns = ColumnCount();
    const int total = m_view->viewport()->width();
    const QStringList parts = m_columnWidths.split(QLatin1Char(','));
    std::vector<int> widths(static_cast<size_t>(columns), -1);
    int used = 0;
    int open = 0;
    for (int c = 0; c < columns; ++c) {
        const QString part = c < parts.size() ? parts[c].trimmed() : QString();
        bool ok = false;
        double value = 0;
        if (part.endsWith(QLatin1Char('%'))) {
            value = part.chopped(1).trimmed().toDouble(&ok) * total / 100.0;
        } else {
            value = part.toDouble(&ok);
        }
        if (ok && value >= 0) {
            widths[static_cast<size_t>(c)] = static_cast<int>(value);
            used += widths[static_cast<size_t>(c)];
        } else {
            ++open;
        }
    }
    // When the fixed widths already fill the viewport, the open columns get 0. Pixels left over by
    // the division stay empty at the right.
    const int share = open ? std::max(0, total - used) / open : 0;
    QHeaderView* header = m_view->horizontalHeader();
    for (int c = 0; c < columns; ++c) {
        const int w = widths[static_cast<size_t>(c)];
        header->resizeSection(c, w >= 0 ? w : share);
    }
}

void Listbox::setGridLinesHorizontal(int style)
{
    // The delegate reads the style while painting, so a repaint is all it takes.
    m_view->grid->horizontal = style;
    m_view->viewport()->update();
}

void Listbox::setGridLinesVertical(int style)
{
    m_view->grid->vertical = style;
    m_view->viewport()->update();
}

void Listbox::setHasHeading(bool on)
{
    m_view->horizontalHeader()->setVisible(on);
}

void Listbox::setRequiresSelection(bool on)
{
    // Acts on later clicks only: it selects no row now, and setListIndex(-1) can still clear the
    // selection.
    m_requiresSelection = on;
}

void Listbox::setEnableDragReorder(bool on)
{
    m_dragReorder = on;
    // Both sides are needed: the model's flag marks rows as draggable and lets draggedRow accept
    // them, the view's mode starts drags and takes drops.
    m_model->setDragEnabled(on);
    m_view->setDragDropMode(on ? QAbstractItemView::InternalMove : QAbstractItemView::NoDragDrop);
    m_view->setDropIndicatorShown(on);
}

void Listbox::setSelectionType(int type)
{
    m_view->setSelectionMode(type == 0 ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
}

int Listbox::ScrollPosition() const
{
    // Rows added just now count only after the flush and the layout. The value is the row at the
    // top of the view.
    m_model->flush();
    m_view->layoutNow();
    return m_view->verticalScrollBar()->value();
}

void Listbox::setScrollPosition(int row)
{
    m_model->flush();
    m_view->layoutNow();
    // The scroll bar limits values beyond its range: with 100 rows and ten in view, 95 ends at 90.
    m_view->verticalScrollBar()->setValue(std::max(0, row));
}

bool Listbox::cellClicked(int row, int column, int x, int y)
{
    // Without a handler the answer is false, and the press selects as usual.
    return m_cellClick && m_cellClick(this, row, column, x, y);
}

void Listbox::applyFont()
{
    Control::applyFont();
    if (!m_view)
        return;
    applyTextColor(m_view, QPalette::Text);
    // Rows as high as the text needs.
    const int height = QFontMetrics(m_view->font()).height() + 4;
    m_view->verticalHeader()->setMinimumSectionSize(height);
    // Rows have one common height, so none is measured by itself: a font 15 pixels high gives rows
    // of 19.
    m_view->verticalHeader()->setDefaultSectionSize(height);
}

} // namespace fw
