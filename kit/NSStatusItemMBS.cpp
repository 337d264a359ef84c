// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/NSStatusItemMBS.h"

#include "kit/NSMenuMBS.h"

#include <QCursor>
#include <QFont>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <algorithm>

namespace kit {

namespace {

// Trays ask for many sizes (16 in a slim panel, 22 to 24 in most, more on HiDPI), and a
// scaled-down large pixmap blurs, so each size is drawn on its own.
constexpr int kIconSizes[] = { 16, 22, 24, 32, 48, 64 };

// The title as a bold red shape scaled to fill the square, with a thin dark edge that keeps
// it legible on light and dark panels alike.
QPixmap drawTitle(const QString& title, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(64);
    QPainterPath path;
    path.addText(0, 0, font, title);
    const QRectF box = path.boundingRect();
    if (box.isEmpty())
        return pixmap;
    const qreal room = size - std::max(2.0, size / 12.0);
    const qreal scale = std::min(room / box.width(), room / box.height());

    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(size / 2.0, size / 2.0);
    painter.scale(scale, scale);
    painter.translate(-box.center());
    QPen edge(QColor(0x5c, 0x00, 0x10));
    edge.setCosmetic(true);
    edge.setWidthF(size >= 32 ? 1.5 : 1.0);
    painter.setPen(edge);
    painter.setBrush(QColor(0xe0, 0x12, 0x2e));
    painter.drawPath(path);
    return pixmap;
}

} // namespace

NSStatusItemMBS::NSStatusItemMBS() = default;

NSStatusItemMBS::~NSStatusItemMBS()
{
    // The icon goes first: it points at the menu.
    m_tray.reset();
}

bool NSStatusItemMBS::CreateMenu(float length)
{
    m_length = length;
    if (m_tray)
        return true;
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return false;
    m_tray = std::make_unique<QSystemTrayIcon>();
    m_tray->setToolTip(QStringLiteral("Torvane"));
    QObject::connect(
        m_tray.get(), &QSystemTrayIcon::activated, m_tray.get(), [this](QSystemTrayIcon::ActivationReason reason) {
            if (!m_enabled)
                return;
            if (reason == QSystemTrayIcon::Trigger) {
                // A left click opens the menu too, as a status-bar item does;
                // the tray itself opens it on a right click.
                popUpMenu();
                Event_Action();
            } else if (reason == QSystemTrayIcon::DoubleClick) {
                Event_DoubleAction();
            }
        });
    applyTitle();
    applyMenu();
    m_tray->show();
    return true;
}

void NSStatusItemMBS::setTitle(const QString& title)
{
    m_title = title;
    applyTitle();
}

void NSStatusItemMBS::setMenu(std::shared_ptr<NSMenuMBS> menu)
{
    if (m_tray)
        m_tray->setContextMenu(nullptr);
    m_menu = std::move(menu);
    applyMenu();
}

void NSStatusItemMBS::setEnabled(bool enabled)
{
    m_enabled = enabled;
    applyMenu();
}

void NSStatusItemMBS::Close()
{
    m_tray.reset();
}

void NSStatusItemMBS::applyTitle()
{
    if (!m_tray)
        return;
    QIcon icon;
    for (int size : kIconSizes)
        icon.addPixmap(drawTitle(m_title, size));
    m_tray->setIcon(icon);
}

void NSStatusItemMBS::applyMenu()
{
    if (m_tray)
        m_tray->setContextMenu(m_enabled && m_menu ? m_menu->backing() : nullptr);
}

void NSStatusItemMBS::popUpMenu()
{
    if (m_menu && !m_menu->backing()->isVisible())
        m_menu->backing()->popup(QCursor::pos());
}

} // namespace kit
