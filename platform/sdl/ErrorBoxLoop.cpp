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
    {
    }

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
            if (event.motion.windowID == m_boxId)  // the main window's input is dropped
                Moved(ToPicture(event.motion.x, event.motion.y));
            return false;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return event.button.windowID == m_boxId && event.button.button == SDL_BUTTON_LEFT
                && Button(event.type == SDL_MOUSEBUTTONDOWN, ToPicture(event.button.x, event.button.y));
        case SDL_KEYDOWN:
            return event.key.windowID == m_boxId && IsDismissKey(event.key.keysym.sym);
        default:
            return false;
        }
    }

private:
    static bool IsDismissKey(SDL_Keycode key)
    {
        return key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE || key == SDLK_SPACE;
    }

    TPoint ToPicture(int x, int y) const { return Unscaled({x, y}, m_host.Scale()); }

    void Draw()
    {
        m_picture = ComposeErrorBox(m_font, m_text, m_pressed && m_pointerOnButton);
        Show();
    }

    bool Window(const SDL_WindowEvent& window)
    {
        if (window.windowID == m_boxId) {
            if (window.event == SDL_WINDOWEVENT_EXPOSED)
                Show();
            return window.event == SDL_WINDOWEVENT_CLOSE;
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

    void Moved(TPoint at)
    {
        const bool onButton = m_picture.Button.Contains(at);
        if (m_pressed && onButton != m_pointerOnButton) {
            m_pointerOnButton = onButton;
            Draw();
        }
    }

    bool Button(bool down, TPoint at)
    {
        const bool onButton = m_picture.Button.Contains(at);
        if (down) {
            m_pressed = m_pointerOnButton = onButton;
            if (m_pressed)
                Draw();
            return false;
        }
        if (!std::exchange(m_pressed, false))
            return false;
        if (onButton)
            return true;
        Draw();
        return false;
    }

    ErrorBoxHost& m_host;
    SDL_Window* m_box;
    unsigned m_boxId;
    FontEngine& m_font;
    std::string_view m_text;
    ErrorBoxPicture m_picture;
    bool m_pressed = false;
    bool m_pointerOnButton = false;
    std::vector<std::uint32_t> m_buffer;
};

}  // namespace

void RunErrorBox(ErrorBoxHost& host, SDL_Window* box, FontEngine& font, std::string_view textUtf8,
    ErrorBoxPicture picture)
{
    ErrorBoxRun run(host, box, font, textUtf8, std::move(picture));
    SDL_ShowWindow(box);
    SDL_RaiseWindow(box);
    run.Show();
    for (;;) {
        SDL_Event event;
        if (!SDL_PollEvent(&event))
            host.WaitForInput();
        else if (run.Handle(event))
            return;
    }
}
