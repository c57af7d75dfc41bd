// TApplication: the message loop, the main window's creation, and error reporting.
#include "platform/controls/Application.h"

#include "platform/graphics/Exception.h"
#include "platform/graphics/Resources.h"
#include "platform/text/Cp1250.h"
#include "platform/controls/Form.h"
#include "platform/graphics/Icon.h"

#include <algorithm>

TApplication* Application = nullptr;

TApplication::TApplication(::Backend& backend) : TComponent(nullptr), m_backend(backend)
{
    if (!::Application)
        ::Application = this;
}

TApplication::~TApplication()
{
    // The windows go first, while they can still reach this application.
    DestroyComponents();
    if (::Application == this)
        ::Application = nullptr;
}

void TApplication::AdoptForm(TForm& form)
{
    if (m_mainForm)
        throw Exception("The program has one window only");
    m_mainForm = &form;
    // A program without an icon gets the system's default one; a broken icon is an error.
    std::span<const std::uint8_t> iconFile;
    try {
        iconFile = FindResource("MAINICON", ResourceKind::GroupIcon);
    } catch (const Exception&) {
    }
    TIcon icon;
    if (!iconFile.empty())
        icon.LoadFromBytes(iconFile);
    form.CreateWindowHandle(cp1250::ToUtf8(m_title), icon.Argb(), {icon.Width(), icon.Height()});
}

void TApplication::Run()
{
    ShowMainForm();
    while (m_mainForm && !m_terminated)
        HandleMessage();
    if (m_mainForm)
        m_mainForm->HideHint();
}

void TApplication::ShowMainForm()
{
    if (m_mainForm)
        m_mainForm->ShowWindow();
}

void TApplication::HandleMessage()
{
    int timeout = -1;
    if (const auto due = m_mainForm ? m_mainForm->HintDue() : std::nullopt) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(*due - std::chrono::steady_clock::now());
        timeout = int(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
    }
    if (const auto event = m_backend.WaitEvent(timeout)) {
        Dispatch(*event);
        // Whatever else is already waiting is handled before the window is repainted, so a burst
        // of moves costs one frame; a termination stops the burst.
        while (!m_terminated) {
            const auto next = m_backend.PollEvent();
            if (!next)
                break;
            Dispatch(*next);
        }
    } else if (timeout >= 0 && m_mainForm) {
        // The backend returns nothing only once the whole timeout has passed: the pause is over.
        m_mainForm->ShowDueHint();
    }
    Repaint();
}

void TApplication::ProcessMessages()
{
    while (const auto event = m_backend.PollEvent())
        Dispatch(*event);
    Repaint();
}

void TApplication::Minimize()
{
    if (m_mainForm)
        m_mainForm->HideHint();
    m_backend.Minimize();
}

void TApplication::HandleException(TObject* sender, const std::exception& error)
{
    if (OnException)
        OnException(sender, error);
    else
        ShowException(error);
}

void TApplication::ShowException(const std::exception& error)
{
    std::string message = error.what();
    // Only a last byte above '.' gets a full stop, so a message ending in punctuation before
    // it ('!', ')', ',', '-') keeps its own ending; every windows-1250 letter lies above it.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message += '.';
    // The box is modal: the window's press in progress ends here, without a click.
    if (m_mainForm)
        m_mainForm->CancelMouse();
    m_backend.ShowMessageBox(cp1250::ToUtf8(m_title), cp1250::ToUtf8(message));
}

// Once the program is ending, input still queued behind the request (it can be, when a handler
// processes messages itself) is dropped: the close step may already have released what the
// handlers work on.
void TApplication::Dispatch(const BackendEvent& event)
{
    if (!m_mainForm || m_terminated)
        return;
    try {
        m_mainForm->HandleEvent(event);
    } catch (const std::exception& error) {
        HandleException(m_mainForm, error);
    }
}

void TApplication::Repaint()
{
    if (!m_mainForm || m_terminated)
        return;
    try {
        m_mainForm->PaintPending();
        m_mainForm->DescribeChanged();
    } catch (const std::exception& error) {
        HandleException(m_mainForm, error);
    }
}
