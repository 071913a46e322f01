/*
 * Shows the game's page of colour numbers through an SDL renderer, and chooses that renderer.
 * upload() turns the numbers into ARGB pixels in a streaming texture and puts nothing on the
 * screen; draw() scales that texture into the letter-boxed area and presents it, so it can be
 * repeated without a new upload. The view destroys its textures but not the renderer, so it must
 * be destroyed before the renderer is.
 */
#include "platform/sdl/frame_view.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>

#include "platform/palette.h"
#include "platform/platform.h"
#include "platform/sdl/picture_area.h"

namespace {

// Bounds the enlarged texture to 5120 x 2800; a larger area gets the rest of its size from the
// smooth pass.
constexpr int kMaxSharpFactor = 8;

}  // namespace

// Comparing six characters lets "opengles2" through as well as "opengl". Any other renderer, or a
// driver name that cannot be read, answers false.
bool SoftwareOpenGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || SDL_strncmp(info.name, "opengl", 6) != 0) return false;
    // The renderer's context is the current one once it is made.
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = getString ? reinterpret_cast<const char*>(getString(GL_RENDERER)) : nullptr;
    if (!name) return false;
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (SDL_strstr(name, software)) return true;
    return false;
}

SDL_Renderer* CreateSoftwareRenderer(SDL_Window* window) {
    // Read by SDL when the window's framebuffer is first made.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

SDL_Renderer* CreateFrameRenderer(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(
        window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (renderer && SoftwareOpenGl(renderer)) {
        // SDL allows a window one renderer, so this one must go before the next is made. If that
        // fails, renderer is null and the attempts below still run.
        SDL_DestroyRenderer(renderer);
        if ((renderer = CreateSoftwareRenderer(window))) return renderer;
    }
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = CreateSoftwareRenderer(window);
    return renderer;
}

FrameView::FrameView(SDL_Renderer* renderer) : renderer_(renderer) {
    // A renderer that computes its pixels on the processor enlarges in one
    // nearest pass: a second, smoothing pass would cost more than the frame.
    SDL_RendererInfo info;
    // The enlarged copy is drawn into a texture, so the renderer must support render targets too.
    twoPasses_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0 &&
                 (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    makeTextures();
}

FrameView::~FrameView() { dropTextures(); }

void FrameView::makeTextures() {
    frameTex_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  kScreenWidth, kScreenHeight);
    if (frameTex_) SDL_SetTextureScaleMode(frameTex_, SDL_ScaleModeNearest);
}

void FrameView::dropTextures() {
    if (sharpTex_) SDL_DestroyTexture(sharpTex_);
    if (frameTex_) SDL_DestroyTexture(frameTex_);
    sharpTex_ = nullptr;
    frameTex_ = nullptr;
    // Forgets the factors along with the texture they describe.
    sharpX_ = sharpY_ = 0;
}

// The new frame texture holds no picture yet: upload() must come before the next draw().
void FrameView::remake() {
    dropTextures();
    makeTextures();
}

void FrameView::upload(const uint8_t* colours) {
    void* dst;
    int pitch;
    if (!frameTex_ || SDL_LockTexture(frameTex_, nullptr, &dst, &pitch) != 0) return;
    uint32_t argb[16];
    for (int c = 0; c < 16; ++c)
        argb[c] = 0xFF000000u | (uint32_t(kEgaPalette[c][0]) << 16) | (uint32_t(kEgaPalette[c][1]) << 8) |
                  kEgaPalette[c][2];
    for (int y = 0; y < kScreenHeight; ++y) {
        // pitch counts bytes and may exceed 640 * 4, so the row is found in bytes before the cast.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst) + y * pitch);
        const uint8_t* src = colours + static_cast<std::size_t>(y) * kScreenWidth;
        for (int x = 0; x < kScreenWidth; ++x) row[x] = argb[src[x] & 15];
    }
    SDL_UnlockTexture(frameTex_);
}

// 640 x 350 shown as 4:3, as a 350-line picture filled a 4:3 monitor, with
// nearest sampling, which keeps the pixels sharp. With two passes the frame is
// first enlarged by whole factors and only that is scaled smoothly to the
// letter-boxed area, so that rows and columns keep one size.
void FrameView::draw() {
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0 || outW <= 0 || outH <= 0) return;
    const PictureArea box = LetterBox(outW, outH);
    const SDL_Rect area{box.x, box.y, box.w, box.h};

    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (!frameTex_) {
        SDL_RenderPresent(renderer_);
        return;
    }

    SDL_Texture* shown = frameTex_;
    if (twoPasses_) {
        // Rounded up, so that below the cap the smooth pass only shrinks: an area of 1000 x 750
        // gives factors 2 and 3, a texture of 1280 x 1050.
        const int fx = std::clamp((area.w + kScreenWidth - 1) / kScreenWidth, 1, kMaxSharpFactor);
        const int fy = std::clamp((area.h + kScreenHeight - 1) / kScreenHeight, 1, kMaxSharpFactor);
        // The texture is kept between frames until a factor changes; one that could not be made is
        // tried again at each draw.
        if (fx != sharpX_ || fy != sharpY_ || !sharpTex_) {
            if (sharpTex_) SDL_DestroyTexture(sharpTex_);
            sharpTex_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                          kScreenWidth * fx, kScreenHeight * fy);
            sharpX_ = fx;
            sharpY_ = fy;
            if (sharpTex_) SDL_SetTextureScaleMode(sharpTex_, SDL_ScaleModeLinear);
        }
        // If this fails, shown stays the frame texture and the picture is enlarged in one nearest
        // pass.
        if (sharpTex_ && SDL_SetRenderTarget(renderer_, sharpTex_) == 0) {
            SDL_RenderCopy(renderer_, frameTex_, nullptr, nullptr);
            // Back to the window, before the enlarged texture is read as a source.
            SDL_SetRenderTarget(renderer_, nullptr);
            shown = sharpTex_;
        }
    }
    SDL_RenderCopy(renderer_, shown, nullptr, &area);
    SDL_RenderPresent(renderer_);
}
