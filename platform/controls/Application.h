// TApplication: the program's start, message loop, end, and its default error box.
#pragma once

#include "platform/backend/Backend.h"
#include "platform/controls/Component.h"
#include "platform/controls/Events.h"

#include <chrono>
#include <exception>
#include <string>
#include <string_view>

class TForm;

// The one application object. It owns the windows created through it and runs the message loop
// on the calling (UI) thread, over the backend it was given: the real one in the program, the
// null one in tests.
//
// The loop blocks on the backend until an event comes; the only timeout it ever waits with is
// the rest of a pending tooltip pause, so an idle program uses no processor time. Each event
// runs its handlers to completion; the window is repainted once the events at hand have been
// handled, so a handler's changes reach the screen together, and then describes itself to the
// access layer (TForm::DescribeWith).
//
// An exception escaping a handler ends that handler only: it goes to OnException if set, else to
// the default error box (ShowException), and the loop goes on.
class TApplication : public TComponent {
public:
    // Makes this the global Application (the first one made, as the program has one).
    explicit TApplication(::Backend& backend);
    ~TApplication() override;

    // Nothing to prepare: kept for the program's start-up sequence.
    void Initialize() {}

    // The application's title (windows-1250): the window's title and its taskbar text. Set it
    // before the main window is created; the window keeps the title it was created with.
    const std::string& Title() const { return m_title; }
    void SetTitle(std::string_view title) { m_title = title; }

    // Creates a window of class TFormClass owned by this application, stores it in reference and
    // creates its (hidden) window on screen with the title and the program icon MAINICON. The
    // first window is the main window; the backend has room for that one only.
    template <class TFormClass>
    void CreateForm(TFormClass*& reference)
    {
        auto* form = new TFormClass(this);
        reference = form;
        AdoptForm(*form);
    }
    TForm* MainForm() const { return m_mainForm; }

    // Shows the main window (its OnShow first, then centred on the screen and drawn) and runs
    // the message loop until Terminate.
    void Run();
    // Run's first step on its own, for tests that drive the loop by hand. Runs once.
    void ShowMainForm();
    // Waits for the next event (or the end of a tooltip pause), handles it and every event
    // already pending after it, then repaints.
    void HandleMessage();
    // Handles every pending event, in order, then repaints and returns without waiting. Handlers
    // may call it again inside themselves.
    void ProcessMessages();

    // Ends the message loop once control is back in it.
    void Terminate() { m_terminated = true; }
    bool Terminated() const { return m_terminated; }
    // Iconifies the window; restoring it (from the taskbar) shows everything as it was.
    void Minimize();

    TExceptionEvent OnException;
    // Hands an exception to OnException, or to ShowException.
    void HandleException(TObject* sender, const std::exception& error);
    // The default error box: a message box titled with the application's title holding the
    // error's message, with a full stop added when its last byte comes after '.' in the code
    // page: a letter, digit or later sign gets one; ".", "!", ")", "-" or another sign before
    // '.' ends the message as it is.
    void ShowException(const std::exception& error);

    // How long the pointer stays over a control before its tooltip shows.
    std::chrono::milliseconds HintPause() const { return m_hintPause; }
    void SetHintPause(std::chrono::milliseconds pause) { m_hintPause = pause; }

    // The backend this application runs on (the platform calls reach the system through it).
    ::Backend& Backend() const { return m_backend; }

private:
    void AdoptForm(TForm& form);
    // Handles one event, reporting any exception a handler lets out.
    void Dispatch(const BackendEvent& event);
    void Repaint();

    ::Backend& m_backend;
    std::string m_title;
    TForm* m_mainForm = nullptr;
    bool m_terminated = false;
    std::chrono::milliseconds m_hintPause{500};
};

// The application object of the program, as the GUI library has it (nullptr when there is none).
extern TApplication* Application;
