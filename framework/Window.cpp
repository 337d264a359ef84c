// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/Window.h"

#include "framework/Application.h"
#include "framework/Control.h"
#include "framework/MenuItem.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegion>
#include <QScreen>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>

namespace fw {

// Backs each framework window with a plain Qt widget and drives it from construction through
// opening, menus and closing to deletion. The Window object owns the widget, while the widget
// holds a plain back pointer through which close and move events return to the Window. construct()
// must run before the window can be shown. Closing by the user or by the program ends in
// handleCloseRequest(), which runs once per window and defers deletion to the event loop. A shared
// registry, in creation order, lets quitting and teardown reach the windows that still exist.
class WindowWidget final : public QWidget
{
public:
    explicit WindowWidget(Window* owner)
        : m_owner(owner)
    {
    }
    Window* owner() const { return m_owner; }
    // Called before the widget is deleted, so that an event arriving during teardown cannot call
    // into a half-destroyed Window.
    void detach() { m_owner = nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (m_owner)
            m_owner->handleCloseRequest();
        event->accept();
    }
    void moveEvent(QMoveEvent* event) override
    {
        QWidget::moveEvent(event);
        if (m_owner)
            m_owner->handleMoved();
    }

private:
    Window* m_owner;
};

namespace {

std::vector<Window*>& allWindows()
{
    // Never destroyed: a quit from an exit handler still closes every window.
    static auto* windows = new std::vector<Window*>();
    return *windows;
}

// Qt's name for the main modifier is Ctrl, so "Cmd+Shift+Z" becomes "Ctrl+Shift+Z"; text without
// "Cmd+" passes through unchanged.
QString qtShortcut(const QString& shortcut)
{
    QString s = shortcut;
    s.replace(QLatin1String("Cmd+"), QLatin1String("Ctrl+"), Qt::CaseInsensitive);
    return s;
}

// The standard editing commands, for items the program binds no handler to.
bool runStandardEdit(const QString& name)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return false;
    const QString n = name.toLower();
    const char* slot = nullptr;
    if (n == QLatin1String("editundo"))
        slot = "undo";
    else if (n == QLatin1String("editcut"))
        slot = "cut";
    else if (n == QLatin1String("editcopy"))
        slot = "copy";
    else if (n == QLatin1String("editpaste"))
        slot = "paste";
    else if (n == QLatin1String("editselectall"))
        slot = "selectAll";
    // The slot is looked up by name at run time, so this works for any focused widget that has
    // one, whatever its class; without such a slot the result is false.
    if (slot)
        return QMetaObject::invokeMethod(focus, slot);
    // Clearing is done with a synthetic Delete key press, which in a Qt text field removes the
    // selection or, with none, the character after the cursor. It returns true whether or not the
    // widget used the key.
    if (n == QLatin1String("editclear")) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(focus, &press);
        return true;
    }
    return false;
}

// The standard editing items follow the text that has the focus: on read-only text only
// Copy and Select All apply.
void updateEditItems(const QMenuBar* bar)
{
    const QWidget* focus = QApplication::focusWidget();
    bool readOnly = false;
    if (const auto* edit = qobject_cast<const QTextEdit*>(focus))
        readOnly = edit->isReadOnly();
    else if (const auto* line = qobject_cast<const QLineEdit*>(focus))
        readOnly = line->isReadOnly();
    for (QAction* action : bar->findChildren<QAction*>()) {
        const QString n = action->objectName().toLower();
        if (n == QLatin1String("editundo") || n == QLatin1String("editcut") || n == QLatin1String("editpaste")
            || n == QLatin1String("editclear"))
            action->setEnabled(!readOnly);
    }
}

// The controls' "System" font. Window layouts are given in pixels for a compact sans face
// of 12 pixels; Liberation Sans has the metrics those layouts were made with, so it is taken
// when the machine has it, else the desktop's own family at that size.
QFont systemFont()
{
    QFont font = QApplication::font();
    if (QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")))
        font.setFamily(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    return font;
}

} // namespace

Window::Window()
{
    allWindows().push_back(this);
}

Window::~Window()
{
    // Ends a ShowModal() still waiting on this window; otherwise its nested loop would go on with
    // no window left to close.
    if (m_modalLoop)
        m_modalLoop->quit();
    auto& windows = allWindows();
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
    if (m_widget) {
        m_widget->detach();
        delete m_widget;
    }
}

// The order matters: Layout() supplies the settings, CreateControls() fills m_controls for
// placeWidget(), and the menu bar must exist before the second applySettings() can make room for
// it. The controls' Open events come before the window's own.
void Window::construct()
{
    m_constructing = true;
    m_widget = new WindowWidget(this);
    // The destructor deletes this widget, so Qt must not delete it on close as well.
    m_widget->setAttribute(Qt::WA_DeleteOnClose, false);
    m_content = new QWidget(m_widget);
    m_content->setObjectName(QStringLiteral("content"));
    m_content->setFont(systemFont());
    Layout();
    applySettings();
    CreateControls();
    for (Control* c : m_controls)
        c->placeWidget();
    AddMenuHandlers();
    buildMenuBar();
    applySettings();
    applyTabOrder();
    // From here on a width or height set in an Open handler is applied at once instead of waiting
    // for applySettings().
    m_constructing = false;
    for (Control* c : m_controls)
        c->raiseOpen();
    Event_Open();
    // Set only after Event_Open() returns, so moves and keys arriving earlier raise no events. An
    // Open handler may also have closed the window, hence the check of m_closed before showing it.
    m_opened = true;
    if (m_visibleSetting && !m_closed)
        Show();
}

// Can be run repeatedly: it pushes the stored settings to the widgets. Width and height describe
// the content alone, so with a height of 300 and a menu bar of 22 the content sits at y = 22 and
// the widget is 322 high.
void Window::applySettings()
{
    if (!m_widget)
        return;
    m_widget->setWindowTitle(m_title);
    int menuHeight = 0;
    if (auto* bar = m_widget->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        menuHeight = bar->sizeHint().height();
        bar->setGeometry(0, 0, m_width, menuHeight);
    }
    m_content->setGeometry(0, menuHeight, m_width, m_height);
    QPalette palette = m_content->palette();
    if (m_hasBackColor) {
        palette.setColor(QPalette::Window, m_backColor);
        m_content->setAutoFillBackground(true);
    }
    m_content->setPalette(palette);
    const int fullHeight = m_height + menuHeight;
    if (m_resizeable) {
        // The limits also count content only, so they grow by the menu bar's height. They are set
        // before resize(), which Qt clamps to the limits in force.
        m_widget->setMinimumSize(m_minWidth, m_minHeight + menuHeight);
        m_widget->setMaximumSize(m_maxWidth, m_maxHeight + menuHeight);
        m_widget->resize(m_width, fullHeight);
    } else {
        m_widget->setFixedSize(m_width, fullHeight);
    }
    Qt::WindowFlags flags = m_frame == 1 ? Qt::Dialog : Qt::Window;
    flags |= Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowSystemMenuHint;
    if (m_closeButton)
        flags |= Qt::WindowCloseButtonHint;
    if (m_minimizeButton)
        flags |= Qt::WindowMinimizeButtonHint;
    if (m_maximizeButton && m_resizeable)
        flags |= Qt::WindowMaximizeButtonHint;
    // Qt hides a widget when its window flags are set, so they are touched only when they differ;
    // a mere resize must not make an open window vanish.
    if (m_widget->windowFlags() != flags)
        m_widget->setWindowFlags(flags);
    if (m_frame == 1)
        m_widget->setWindowModality(Qt::ApplicationModal);
}

void Window::setTitle(const QString& title)
{
    m_title = title;
    if (m_widget)
        m_widget->setWindowTitle(title);
}

void Window::setWidth(int width)
{
    m_width = width;
    if (!m_constructing)
        applySettings();
}

void Window::setHeight(int height)
{
    m_height = height;
    if (!m_constructing)
        applySettings();
}

// Only stores the value; applySettings() turns it into size limits and the maximize button. The
// same holds for setFrame().
void Window::setResizeable(bool on)
{
    m_resizeable = on;
}

void Window::setFrame(int frame)
{
    m_frame = frame;
}

int Window::Top() const
{
    return m_widget ? m_widget->pos().y() : 0;
}

int Window::Left() const
{
    return m_widget ? m_widget->pos().x() : 0;
}

namespace {

// X positions are 16-bit: a larger one would wrap around to somewhere else on the screen.
int screenCoordinate(int value)
{
    // For example 40000 would wrap to -25536 in 16 bits; here it becomes 30000.
    return std::clamp(value, -30000, 30000);
}

} // namespace

// Has no effect until construct() has made the widget, which it does before Layout(). The move
// also marks the position as chosen, which keepTitleBarOnScreen() tests later.
void Window::setTop(int top)
{
    if (m_widget)
        m_widget->move(m_widget->pos().x(), screenCoordinate(top));
}

void Window::setLeft(int left)
{
    if (m_widget)
        m_widget->move(screenCoordinate(left), m_widget->pos().y());
}

bool Window::Visible() const
{
    return m_widget && m_widget->isVisible();
}

fw::MenuBar* Window::MenuBar() const
{
    if (m_menuBar)
        return m_menuBar;
    return Application::instance() ? Application::instance()->MenuBar() : nullptr;
}

void Window::buildMenuBar()
{
    fw::MenuBar* model = MenuBar();
    if (!m_menuBarVisible || !model)
        return;
    auto* bar = new QMenuBar(m_widget);
    bar->setNativeMenuBar(false);
    std::function<void(QMenu*, const MenuItem*)> fill = [&](QMenu* menu, const MenuItem* item) {
        for (int i = 0; i < item->Count(); ++i) {
            const MenuItem* child = item->Item(i);
            if (child->isSeparator()) {
                menu->addSeparator();
            } else if (child->Count() > 0) {
                fill(menu->addMenu(child->Text()), child);
            } else {
                QAction* action = menu->addAction(child->Text());
                action->setObjectName(child->Name());
                if (!child->KeyboardShortcut().isEmpty())
                    action->setShortcut(QKeySequence(qtShortcut(child->KeyboardShortcut())));
                const QString name = child->Name();
                const bool quits = child->isQuitItem();
                connect(action, &QAction::triggered, this, [this, name, quits] {
                    bool found = false;
                    runMenuHandler(name, &found);
                    if (!found && Application::instance())
                        Application::instance()->runMenuHandler(name, &found);
                    // A quit item quits as quitting does on the platform.
                    if (!found && quits)
                        QuitClosingWindows();
                    else if (!found)
                        runStandardEdit(name);
                });
            }
        }
    };
    for (int i = 0; i < model->Count(); ++i) {
        const MenuItem* title = model->Item(i);
        QMenu* menu = bar->addMenu(title->Text());
        menu->setObjectName(title->Name());
        fill(menu, title);
        connect(menu, &QMenu::aboutToShow, bar, [bar] { updateEditItems(bar); });
    }
    // Also for the items' shortcuts, which work with the menu closed.
    connect(qApp, &QApplication::focusChanged, bar, [bar] { updateEditItems(bar); });
}

void Window::applyTabOrder()
{
    std::vector<Control*> stops;
    for (Control* c : m_controls) {
        if (c->TabStop() && c->widget() && c->TabIndex() >= 0)
            stops.push_back(c);
    }
    // Controls inside a box take their box's place in the order.
    auto key = [](const Control* c) {
        // With a box at index 3, its controls 0 and 1 get keys (3, 0) and (3, 1), which sort
        // before a free control at 4 with key (4, -1). Equal keys keep creation order through the
        // stable sort.
        const Control* box = c->container();
        return box ? std::make_pair(box->TabIndex(), c->TabIndex()) : std::make_pair(c->TabIndex(), -1);
    };
    std::stable_sort(stops.begin(), stops.end(), [&](const Control* a, const Control* b) { return key(a) < key(b); });
    for (size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1]->widget(), stops[i]->widget());
}

void Window::Show()
{
    if (!m_widget || m_closed)
        return;
    if (!m_shown) {
        m_shown = true;
        keepTitleBarOnScreen();
    }
    // The platform's show leaves a minimised window iconic, and without a taskbar it is lost.
    if (m_widget->isMinimized())
        m_widget->setWindowState(m_widget->windowState() & ~Qt::WindowMinimized);
    m_widget->show();
    // The offscreen platform of the tests has no stacking and says so on every raise.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        m_widget->raise();
    m_widget->activateWindow();
}

// A position kept from another screen setup (or typed into a file) can put the window
// where it cannot be seen or grabbed, and it would be saved back so for good: then the
// platform places it as a new window.
void Window::keepTitleBarOnScreen()
{
    // Qt sets this attribute when a position is given explicitly; without it the platform chooses
    // the place and there is nothing to correct.
    if (!m_widget->testAttribute(Qt::WA_Moved))
        return;
    // The frame is not known before the window is mapped: a usual title bar's height.
    constexpr int kTitleBarHeight = 24;
    const QRect titleBar(m_widget->pos(), QSize(m_widget->width(), kTitleBarHeight));
    QRegion available;
    for (const QScreen* screen : QGuiApplication::screens())
        available += screen->availableGeometry();
    // The whole strip must lie within the screens' joined areas, so one straddling two adjacent
    // screens passes, while a 300 pixel wide window at x = 1900 on a single 1920 pixel screen is
    // placed anew.
    if ((QRegion(titleBar) - available).isEmpty())
        return;
    m_widget->move(0, 0);
    // Cleared after the move, since move() sets it again.
    m_widget->setAttribute(Qt::WA_Moved, false);
}

void Window::ShowModal()
{
    if (!m_widget || m_closed)
        return;
    // Modality only takes effect when the window is mapped again.
    if (m_widget->windowModality() != Qt::ApplicationModal) {
        m_widget->hide();
        m_widget->setWindowModality(Qt::ApplicationModal);
    }
    Show();
    QEventLoop loop;
    // A guarded pointer that turns null when the local loop is destroyed, so later code cannot
    // quit a loop that has ended.
    m_modalLoop = &loop;
    // The window may be gone when the loop ends: closing it quits the loop and deletes it later.
    loop.exec(QEventLoop::DialogExec);
}

void Window::Hide()
{
    if (m_widget)
        m_widget->hide();
}

void Window::Close()
{
    handleCloseRequest();
}

void Window::handleCloseRequest()
{
    if (m_closed)
        return;
    // Set before the handler runs, so a Close() from within Event_Close() returns at once. It is
    // never reset: a closed window cannot be shown again.
    m_closed = true;
    Event_Close();
    if (m_widget)
        m_widget->hide();
    if (m_modalLoop)
        m_modalLoop->quit();
    // Deferred because the caller may be the widget's own closeEvent() or one of this window's
    // menu handlers, which still need the object when this returns.
    deleteLater();
}

void Window::handleMoved()
{
    if (m_opened && !m_closed)
        Event_Moved();
}

void Window::_AddMenuHandler(const QString& itemName, const MenuHandler& handler)
{
    // Names are stored in lower case and looked up the same way, so case does not matter; adding
    // the same name again replaces the earlier handler.
    m_handlers.insert(itemName.toLower(), handler);
}

bool Window::runMenuHandler(const QString& itemName, bool* found) const
{
    auto it = m_handlers.constFind(itemName.toLower());
    *found = it != m_handlers.constEnd();
    return *found && (*it)();
}

Control* Window::control(const QString& name) const
{
    for (Control* c : m_controls) {
        if (c->Name() == name)
            return c;
    }
    return nullptr;
}

void Window::addControl(Control* control)
{
    m_controls.push_back(control);
}

QWidget* Window::contentWidget() const
{
    return m_content;
}

QWidget* Window::widget() const
{
    return m_widget;
}

Window* Window::fromWidget(const QWidget* widget)
{
    if (!widget)
        return nullptr;
    // Null for top-level widgets of other kinds, such as popup menus; a detached widget gives a
    // null owner.
    auto* top = dynamic_cast<const WindowWidget*>(widget->window());
    return top ? top->owner() : nullptr;
}

bool Window::deliverKeyDown(const QString& key)
{
    if (m_closed || !m_opened)
        return false;
    return Event_KeyDown(key);
}

bool Window::Event_KeyDown(const QString&)
{
    return false;
}

void QuitClosingWindows()
{
    // Asked twice (a signal while the quit item runs): the first one does it.
    if (quitRequested())
        return;
    // A reversed copy, so the newest window closes first and changes to the registry do not
    // disturb the loop. The guarded pointers turn null if a Close handler deletes another window.
    std::vector<QPointer<Window>> windows(allWindows().rbegin(), allWindows().rend());
    for (const QPointer<Window>& window : windows) {
        if (window && window->isLive())
            window->Close();
    }
    // A Close handler may have asked to quit itself; that request then stands and is not followed
    // by a second one.
    if (!quitRequested())
        Quit(0);
}

void destroyAllWindows()
{
    // Copied because each destructor erases its window from the registry. Deleting directly
    // bypasses handleCloseRequest(), so Event_Close() is not raised from here.
    const std::vector<Window*> windows = allWindows();
    for (Window* w : windows)
        delete w;
}

} // namespace fw
