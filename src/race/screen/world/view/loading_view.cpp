/*
 * Runs a transition on the loading picture's own texture and shows that texture centred on a black
 * canvas. A draw first sees to it that there is a picture, then asks the clock how many transition
 * frames are due, then paints. The texture made here is kept between draws and freed with the
 * view, which has to go before its renderer, since SDL destroys a renderer's textures with it.
 */
#include "race/screen/world/view/loading_view.h"

#include "app/ui/colors.h"
#include "app/ui/ui.h"
#include "core/time/frame_clock.h"

namespace trov::race_screen {
namespace {

constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 448;

}  // namespace

LoadingView::~LoadingView() {
    if (texture_) {
        SDL_DestroyTexture(texture_);
    }
}

bool LoadingView::make_own_picture(SDL_Renderer* renderer) {
    texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET,
                                 kPictureWidth, kPictureHeight);
    if (!texture_) {
        return false;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, texture_);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderTarget(renderer, previous);
    picture_.picture = texture_;
    picture_.transition.start(menu::flow::TransitionType::dim);
    picture_.transition.cover = true;
    return true;
}

int LoadingView::frames_now() {
    const std::uint64_t now = frame_clock::now_ns();
    // The first call has no earlier time to measure from, so it counts as one frame.
    const int frames = drawn_ ? menu::flow::LoadingPicture::frames_for(now - clock_) : 1;
    clock_ = now;
    drawn_ = true;
    return frames;
}

void LoadingView::draw(Ui& ui) {
    SDL_Renderer* renderer = ui.renderer;
    const bool running = picture_.picture && picture_.transition.active;
    // Checking texture_ keeps the black picture from being made again when its transition has
    // ended; from then on the canvas stays black.
    if (!running && !texture_) {
        make_own_picture(renderer);
    }
    const int frames = frames_now();
    ui.fill(0, 0, ui.width, ui.height, colors::kBlack);
    if (!picture_.picture || !picture_.transition.active) {
        return;
    }
    float width = kPictureWidth;
    float height = kPictureHeight;
    SDL_GetTextureSize(picture_.picture, &width, &height);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, picture_.picture);
    const SDL_FRect whole{0, 0, width, height};
    for (int i = 0; i < frames; ++i) {
        picture_.transition.draw_frame(renderer, whole);
    }
    SDL_SetRenderTarget(renderer, previous);
    const float shown_height = ui.height;
    // On a 1920 by 1080 canvas the picture is 1440 wide and starts at x 240.
    const float shown_width = shown_height * 4 / 3;
    const SDL_FRect at{(ui.width - shown_width) / 2, 0, shown_width, shown_height};
    SDL_RenderTexture(renderer, picture_.picture, nullptr, &at);
}

}  // namespace trov::race_screen
