// TForm: the window's frame, its show and close steps, and the routing of its events.
#include "platform/controls/Form.h"

#include "platform/graphics/Exception.h"
#include "platform/controls/Application.h"
#include "platform/backend/Backend.h"
#include "platform/controls/MouseDispatcher.h"
#include "platform/controls/Painter.h"

#include <algorithm>
#include <utility>

namespace {

// The application a window belongs to is the first one up its chain of owners.
TApplication& ApplicationOf(TComponent* owner)
{
    for (; owner; owner = owner->Owner()) {
        if (auto* application = dynamic_cast<TApplication*>(owner))
            return *application;
    }
    throw Exception("A window needs an application");
}

}  // namespace

TForm::TForm(TComponent* owner)
    : TWinControl(owner)
    , m_application(ApplicationOf(owner))
    , m_backend(m_application.Backend())
    , m_mouse(std::make_unique<MouseDispatcher>(*this, m_backend))
{
    // A window starts hidden; the application's Run shows it.
    SetVisible(false);
}

TForm::~TForm()
{
    // The controls tell this window when they go, so they must go while it is still a window.
    DestroyComponents();
}

int TForm::Left() const { return m_hasWindow ? m_backend.WindowPosition().X : m_position.X; }

int TForm::Top() const { return m_hasWindow ? m_backend.WindowPosition().Y : m_position.Y; }

void TForm::SetLeft(int left)
{
    if (m_hasWindow)
        m_backend.MoveWindow({left, m_backend.WindowPosition().Y});
    else
        m_position.X = left;
}

void TForm::SetTop(int top)
{
    if (m_hasWindow)
        m_backend.MoveWindow({m_backend.WindowPosition().X, top});
    else
        m_position.Y = top;
}

void TForm::SetColor(TColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    Invalidate();
}

void TForm::Close()
{
    TCloseAction action = caHide;
    if (OnClose)
        OnClose(this, action);
    if (action != caNone && m_application.MainForm() == this)
        m_application.Terminate();
}

void TForm::Paint(Painter& painter) { painter.FillRect(ClientRect(), m_color); }

void TForm::RootInvalidated(const TRect& rect) { m_dirty.Add(rect.Intersect(ClientRect())); }

void TForm::InvalidateWhole()
{
    m_presentWhole = true;
    m_dirty.Add(ClientRect());
}

void TForm::CreateWindowHandle(std::string_view titleUtf8, std::span<const std::uint32_t> iconArgb, TSize iconSize)
{
    m_backend.CreateMainWindow({Width(), Height()}, titleUtf8, iconArgb, iconSize);
    m_hasWindow = true;
    // Showing the window composes all of it before anything is presented.
    m_frame = TBitmap::ForOverwrite(Width(), Height());
}

void TForm::ShowWindow()
{
    if (Visible())
        return;
    try {
        if (OnShow)
            OnShow(this);
    } catch (const std::exception& error) {
        m_application.HandleException(this, error);
    }
    SetVisible(true);
    // The first frame goes to the backend before the window is shown, so that the window appears
    // with it: nothing else is ever seen in its place.
    InvalidateWhole();
    PaintPending();
    m_backend.ShowCentred();
    DescribeChanged();
}

void TForm::HandleEvent(const BackendEvent& event)
{
    switch (event.Kind) {
    case BackendEvent::Type::MouseMove:
        m_mouse->Move(event.Position, event.Shift);
        break;
    case BackendEvent::Type::MouseDown:
        m_mouse->Press(event.Position, event.Button, event.DoubleClick, event.Shift);
        break;
    case BackendEvent::Type::MouseUp:
        m_mouse->Release(event.Position, event.Button, event.Shift);
        break;
    case BackendEvent::Type::MouseLeave:
        m_mouse->MouseLeave();
        break;
    case BackendEvent::Type::CloseRequest:
        Close();
        break;
    case BackendEvent::Type::Expose:
        InvalidateWhole();
        break;
    }
}

void TForm::PaintPending()
{
    if (!Visible() || !m_hasWindow)
        return;
    // Taken first: what painting marks dirty waits for the next round.
    const std::vector<TRect> areas = m_dirty.Take();
    std::vector<TRect> changed;
    for (const TRect& area : areas) {
        if (ComposeChanged(area))
            changed.push_back(area);
    }
    m_presentWhole = false;
    if (!changed.empty())
        m_backend.Present(m_frame, changed);
}

void TForm::DescribeChanged()
{
    if (!m_describe || !Visible() || !m_hasWindow)
        return;
    m_describe(m_describing);
    if (m_describing == m_described)
        return;
    std::swap(m_describing, m_described);
    m_backend.Describe(m_described);
}

bool TForm::ComposeChanged(const TRect& area)
{
    // Comparing costs a copy and a pass over the area: worth it for the cells of a step, not for
    // a panel shown or hidden, which has surely changed.
    constexpr std::int64_t CompareLimit = 64 * 128;
    const bool compare = !m_presentWhole && std::int64_t(area.Width()) * area.Height() <= CompareLimit;
    const std::size_t width = std::size_t(area.Width());
    if (compare) {
        // Grown only: a resize down and up again would clear the pixels about to be overwritten.
        if (const std::size_t pixels = width * std::size_t(area.Height()); m_before.size() < pixels)
            m_before.resize(pixels);
        for (int y = area.Top; y < area.Bottom; ++y)
            std::copy_n(std::as_const(m_frame).ScanLine(y) + area.Left, width,
                m_before.data() + std::size_t(y - area.Top) * width);
    }
    Painter painter(m_frame, area);
    PaintTree(painter);
    if (!compare)
        return true;
    for (int y = area.Top; y < area.Bottom; ++y) {
        if (!std::equal(m_before.data() + std::size_t(y - area.Top) * width,
                m_before.data() + std::size_t(y - area.Top + 1) * width,
                std::as_const(m_frame).ScanLine(y) + area.Left))
            return true;
    }
    return false;
}

std::optional<std::chrono::steady_clock::time_point> TForm::HintDue() const { return m_mouse->HintDue(); }

void TForm::ShowDueHint() { m_mouse->ShowDueHint(); }

void TForm::HideHint() { m_mouse->HideHint(); }

void TForm::CancelMouse() { m_mouse->Cancel(); }

void TForm::ControlWithdrawn(const TControl& control) { m_mouse->ControlWithdrawn(control); }

FontEngine& TForm::FontEngineFor(const TFont& font) const { return m_backend.Font(font.Name(), font.Height()); }

std::chrono::milliseconds TForm::HintPause() const { return m_application.HintPause(); }
