// What every start-up limit does before its frame: decodes the eight pictures the program decodes before its first.
#pragma once

#include "assets/EmbeddedResources.h"
#include "platform/graphics/JPEGImage.h"
#include "platform/graphics/Resources.h"
#include "platform/graphics/Stream.h"

#include <array>
#include <cstddef>

// The window's seven control pictures and the board background, looked up as the program looks
// them up. Both limits (the SDL window's, FloorWindow.cpp, and the page's, WebLimit.cpp) decode
// these, so that they measure the same work.
struct LimitPicture {
    const char* Name;
    ResourceKind Kind;
};
inline constexpr std::array<LimitPicture, 8> LimitPictures{
    {{"ImTlo", ResourceKind::Form}, {"Imtekst", ResourceKind::Form}, {"Image1", ResourceKind::Form},
        {"ImUkryj", ResourceKind::Form}, {"ImUjawnij", ResourceKind::Form}, {"ImCzysc", ResourceKind::Form},
        {"ImNastepne", ResourceKind::Form}, {"TloPlansza", ResourceKind::RcData}}};

// Installs the embedded resources and decodes each picture with the project's own decoder (the
// settings the window's pictures use); each image keeps its decoded bitmap, nothing is copied, as
// the program keeps its pictures. Throws as TJPEGImage does.
inline void DecodeLimitPictures(std::array<TJPEGImage, LimitPictures.size()>& images)
{
    InstallResources(EmbeddedResources());
    for (std::size_t i = 0; i < LimitPictures.size(); ++i) {
        TResourceStream stream(LimitPictures[i].Name, LimitPictures[i].Kind);
        images[i].LoadFromStream(stream);
        images[i].Decoded();
    }
}
