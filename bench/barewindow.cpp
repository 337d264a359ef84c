// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of the start-up goals: a bare Qt window with four ordinary controls, as many
// as the control panel's main kinds (a list, a push button, a slider, a label), and a tray
// icon with a two-item menu, built like the program and measured in the same run.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QSystemTrayIcon>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Qt Window"));
    auto* layout = new QVBoxLayout(&window);
    auto* list = new QListWidget;
    list->addItems({ QStringLiteral("Bridge Bids"), QStringLiteral("Capitals"), QStringLiteral("Verbs") });
    layout->addWidget(list);
    layout->addWidget(new QPushButton(QStringLiteral("Start")));
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setRange(125, 200);
    layout->addWidget(slider);
    layout->addWidget(new QLabel(QStringLiteral("Interval")));
    window.resize(235, 323);

    QPixmap picture(22, 22);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("\u2665"));
    }
    QMenu menu;
    menu.addAction(QStringLiteral("Ask me again in 5 minutes"));
    QObject::connect(menu.addAction(QStringLiteral("Quit")), &QAction::triggered, &app, &QApplication::quit);
    QSystemTrayIcon tray { QIcon(picture) };
    tray.setContextMenu(&menu);
    tray.show();

    window.show();
    return app.exec();
}
