// How a frame of colour numbers reaches the window: a texture of the page's
// size, drawn letter-boxed at 4:3 with sharp pixels. Apart from the platform
// so that the benchmarks time exactly what the window does for a frame.
#pragma once

#include <cstdint>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

// The window's renderer: the accelerated one, unless its OpenGL is computed by
// the processor (Mesa's llvmpipe or softpipe: Xvfb, a desktop without a GPU),
// where SDL's own software renderer on the window's plain framebuffer draws a
// frame in a tenth of the time; then whatever SDL can make. Null when none.
SDL_Renderer* CreateFrameRenderer(SDL_Window* window);
// Whether the renderer is OpenGL computed by the processor.
bool SoftwareOpenGl(SDL_Renderer* renderer);
// SDL's software renderer on the window's own framebuffer (not one SDL makes
// of an OpenGL texture, which would bring the cost back).
SDL_Renderer* CreateSoftwareRenderer(SDL_Window* window);

class FrameView {
public:
    explicit FrameView(SDL_Renderer* renderer);
    ~FrameView();
    FrameView(const FrameView&) = delete;
    FrameView& operator=(const FrameView&) = delete;

    // False when the renderer could not make the frame's texture.
    bool ready() const { return frameTex_ != nullptr; }
    // 640 x 350 colour numbers 0..15 into the texture.
    void upload(const uint8_t* colours);
    // Clears the output, draws the frame uploaded last into its letter box and
    // presents it.
    void draw();
    // The renderer lost its textures (a device reset): made anew, empty.
    void remake();

private:
    void makeTextures();
    void dropTextures();

    SDL_Renderer* renderer_;
    SDL_Texture* frameTex_ = nullptr;    // 640 x 350
    SDL_Texture* sharpTex_ = nullptr;    // whole-factor enlargement, two passes only
    int sharpX_ = 0, sharpY_ = 0;        // its factors
    bool twoPasses_ = false;
};
