// ErrorBoxLoop: the error box's events, one handler per kind, until the box is dismissed.
#include "platform/sdl/ErrorBoxLoop.h"

#include "platform/backend/ScreenScale.h"
#include "platform/sdl/SurfaceCopy.h"

#include <SDL.h>

#include <utility>
#include <vector>

namespace {

// The box's state between events; each handler answers whether the box is to go.
class ErrorBoxRun {
public:
    ErrorBoxRun(ErrorBoxHost& host, SDL_Window* box, FontEngine& font, std::string_view textUtf8,
        ErrorBoxPicture picture)
        : m_host(host)
        , m_box(box)
        , m_boxId(SDL_GetWindowID(box))
        , m_font(font)
        , m_text(textUtf8)
        , m_picture(std::move(picture))
        , m_rule(m_picture.Button)
    {
    }

    // Puts up the picture as last composed, so an expose needs no new layout.
    void Show() { ShowWholePicture(m_box, m_picture.Picture, m_host.Scale(), m_buffer); }

    bool Handle(const SDL_Event& event)
    {
        switch (event.type) {
        case SDL_QUIT:
            // A signal: the program is to end, the box goes at once and the close step follows.
            m_host.DeferClose();
            return true;
        case SDL_WINDOWEVENT:
            return Window(event.window);
        case SDL_MOUSEMOTION:
            // The main window's input is dropped.
            return event.motion.windowID == m_boxId
                && Take({ErrorBoxInput::Kind::Move, ToPicture(event.motion.x, event.motion.y)});
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return event.button.windowID == m_boxId && event.button.button == SDL_BUTTON_LEFT
                && Take({event.type == SDL_MOUSEBUTTONDOWN ? ErrorBoxInput::Kind::Press : ErrorBoxInput::Kind::Release,
                    ToPicture(event.button.x, event.button.y)});
        case SDL_KEYDOWN:
            return event.key.windowID == m_boxId && Take({ErrorBoxInput::Kind::Key, {}, KeyOf(event.key.keysym.sym)});
        default:
            return false;
        }
    }

private:
    static ErrorBoxKey KeyOf(SDL_Keycode key)
    {
        switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return ErrorBoxKey::Enter;
        case SDLK_SPACE:
            return ErrorBoxKey::Space;
        case SDLK_ESCAPE:
            return ErrorBoxKey::Escape;
        default:
            return ErrorBoxKey::Other;
        }
    }

    // Mouse events count window pixels while the button's rectangle is in picture pixels, so
    // positions are divided by the scale before any hit test.
    TPoint ToPicture(int x, int y) const { return Unscaled({x, y}, m_host.Scale()); }

    // Gives the input to the button's rule, and draws the button anew when its look changed.
    bool Take(const ErrorBoxInput& input)
    {
        const bool sunken = m_rule.Sunken();
        const bool dismissed = m_rule.Take(input);
        if (!dismissed && m_rule.Sunken() != sunken) {
            m_picture = ComposeErrorBox(m_font, m_text, m_rule.Sunken());
            Show();
        }
        return dismissed;
    }

    bool Window(const SDL_WindowEvent& window)
    {
        if (window.windowID == m_boxId) {
            if (window.event == SDL_WINDOWEVENT_EXPOSED)
                Show();
            return window.event == SDL_WINDOWEVENT_CLOSE && Take({ErrorBoxInput::Kind::Close, {}});
        }
        if (window.windowID == SDL_GetWindowID(m_host.MainWindow())) {
            // The main window still shows what it showed; only its input is refused.
            if (window.event == SDL_WINDOWEVENT_EXPOSED)
                m_host.RedrawMain();
            else if (window.event == SDL_WINDOWEVENT_CLOSE)
                m_host.DeferClose();
        }
        return false;
    }

    ErrorBoxHost& m_host;
    SDL_Window* m_box;
    unsigned m_boxId;
    FontEngine& m_font;
    std::string_view m_text;
    ErrorBoxPicture m_picture;
    ErrorBoxButtonRule m_rule;
    std::vector<std::uint32_t> m_buffer;
};

}  // namespace

void RunErrorBox(ErrorBoxHost& host, SDL_Window* box, FontEngine& font, std::string_view textUtf8,
    ErrorBoxPicture picture)
{
    ErrorBoxRun run(host, box, font, textUtf8, std::move(picture));
    SDL_ShowWindow(box);
    SDL_RaiseWindow(box);
    // The first picture is put up at once, without waiting for an expose event.
    run.Show();
    for (;;) {
        SDL_Event event;
        // Waiting happens only when the poll finds nothing, so events already queued are all
        // handled before the loop blocks. Those still queued when the box is dismissed are left
        // for the next reader.
        if (!SDL_PollEvent(&event))
            host.WaitForInput();
        else if (run.Handle(event))
            return;
    }
}
