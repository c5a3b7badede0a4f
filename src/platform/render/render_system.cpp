#include "platform/render/render_system.hpp"

#include <SDL_image.h>

#include <algorithm>

#include "platform/assets/asset_catalog.hpp"
#include "platform/engine/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/component_list.hpp"
#include "platform/render/font_library.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/screen_overlay.hpp"
#include "platform/render/screen_painter.hpp"
#include "platform/system/free_memory.hpp"
#include "platform/system/log.hpp"
#include "platform/system/output_file.hpp"
#include "platform/system/screen.hpp"

namespace qw {

namespace {
#ifdef __EMSCRIPTEN__
// A WebGL canvas may show what was drawn into it by the end of an animation frame, presented or
// not: there a held picture is drawn aside.
constexpr bool kHeldPictureAside = true;
#else
constexpr bool kHeldPictureAside = false;
#endif
}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<Window> window)
    : window_(std::move(window)), heldPictureAside_(kHeldPictureAside) {
    IMG_Init(IMG_INIT_PNG);
    if (Engine* e = Engine::current()) RegisterFontAssets(e->assets());
    context_ = std::make_unique<RenderContext>(window_->renderer());
    // Cameras map points before the first frame is drawn too.
    Screen::SetSize(window_->width(), window_->height());
    context_->SetSize(window_->width(), window_->height());
    drawEveryFrame_ = !window_->headless();
    cameras_.reserve(16);
    overlays_.reserve(16);
}

RenderSystem::~RenderSystem() {
    // Textures go before the renderer that made them.
    asideTarget_.reset();
    context_.reset();
    window_.reset();
}

void RenderSystem::ResizeWindow(int width, int height) {
    window_->Resize(width, height);
    Screen::SetSize(window_->width(), window_->height());
    context_->SetSize(window_->width(), window_->height());
}

void RenderSystem::RegisterFontAssets(AssetCatalog& assets) {
    const std::filesystem::path dir = assets.Dir("fonts");
    assets.RegisterKind(
        "font", [dir](std::string_view name) { return !FontLibrary::FindFile(name, false, dir).empty(); });
}

void RenderSystem::BeginFrame(Engine&) {
    loadedThisFrame_ = false;
}

void RenderSystem::SceneLoaded(Engine&) {
    // Cleared when the next frame begins: a scene built at launch is drawn in the first frame.
    loadedThisFrame_ = true;
    freshScene_ = true;
    // Held back only where an older picture is up to stand in for it.
    firstPictureShown_ = framesPresented_ == 0;
    heldFrames_ = 0;
    context_->sprites().UseDiskCache(true);
    sceneFirstFrame_ = context_->sprites().frame() + 1;
    framesInScene_ = 0;
    oldPicturesKept_ = true;
}

void RenderSystem::Render(Engine&) {
    // The window goes on showing the last frame presented when this one is not drawn.
    const bool draw = drawEveryFrame_ && frameShown_ && !loadedThisFrame_;
    bool presented = false;
    if (draw) {
        SpriteTextures& sprites = context_->sprites();
        const bool mayHold = !firstPictureShown_ && heldFrames_ + 1 < kMaxHeldFrames;
        const bool aside = mayHold && heldPictureAside_ && DrawAside(true);
        sprites.SetRasterBudget(mayHold && (aside || !heldPictureAside_) ? firstPictureRasterBudget_ : 0);
        DrawFrame();
        sprites.SetRasterBudget(0);
        if (aside) DrawAside(false);
        if (sprites.leftOut()) {
            ++heldFrames_;
        } else {
            // Drawn aside, it is drawn again where it shows, from textures that are all there now;
            // the texture aside is let go until the next scene change.
            if (aside) DrawFrame();
            asideTarget_.reset();
            firstPictureShown_ = true;
            window_->Present();
            ++framesPresented_;
            presented = true;
        }
    }
    // After a scene's first shown frame: the sprites it has not shown yet are read while nothing
    // waits for them, and what building the scene and rasterising its sprites freed is garbage
    // for good.
    if (freshScene_ && (presented || !drawEveryFrame_)) {
        freshScene_ = false;
        if (drawEveryFrame_) context_->sprites().UseDiskCache(false);
        SpriteLibrary::LoadAll();
        context_->sprites().MakeRoom();
        ReturnFreeMemory();
    }
    // A second into a scene, the pictures only the last one drew go: the menu's panels do not
    // stay resident through a run. One the scene draws later is rasterised again then.
    if (oldPicturesKept_ && ++framesInScene_ >= kSettleFrames) {
        oldPicturesKept_ = false;
        context_->sprites().ReleaseUnusedSince(sceneFirstFrame_);
        ReturnFreeMemory();
    }
}

bool RenderSystem::DrawAside(bool aside) {
    SDL_Renderer* r = window_->renderer();
    if (!aside) return SDL_SetRenderTarget(r, nullptr) == 0;
    const int w = window_->width(), h = window_->height();
    if (!asideTarget_ || asideWidth_ != w || asideHeight_ != h) {
        asideTarget_.reset(SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, w, h));
        asideWidth_ = w;
        asideHeight_ = h;
    }
    return asideTarget_ && SDL_SetRenderTarget(r, asideTarget_.get()) == 0;
}

void RenderSystem::DrawFrame() {
    const int w = window_->width(), h = window_->height();
    Screen::SetSize(w, h);
    context_->SetSize(w, h);
    context_->text().NextFrame();
    context_->sprites().NextFrame();
    context_->stretches().NextFrame();
    SDL_Renderer* r = window_->renderer();
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    Camera::AllCameras(cameras_);
    for (Camera* c : cameras_) DrawCamera(*c);
    context_->Clip({});
    DrawOverlays();
    ScreenPainter::PaintAll(*context_);
    ++framesDrawn_;
}

void RenderSystem::DrawCamera(Camera& camera) {
    const Rect viewport = camera.pixelRect();
    if (viewport.width <= 0 || viewport.height <= 0) return;
    context_->Clip(viewport);
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        Color bg = camera.backgroundColor;
        bg.a = 1;
        context_->FillRect(viewport, bg);
    }
    drawList_.Gather(camera);
    for (const DrawList::Item& item : drawList_.items()) item.renderer->Draw(*context_, camera);
}

void RenderSystem::DrawOverlays() {
    overlays_.clear();
    ComponentList<ScreenOverlay>::ForEach([&](ScreenOverlay& o) {
        if (o.isActiveAndEnabled()) overlays_.push_back(&o);
    });
    // Insertion sort keeps equal orders as enabled and allocates nothing.
    for (std::size_t i = 1; i < overlays_.size(); ++i)
        for (std::size_t j = i; j > 0 && overlays_[j]->overlayOrder < overlays_[j - 1]->overlayOrder; --j)
            std::swap(overlays_[j], overlays_[j - 1]);
    for (ScreenOverlay* o : overlays_) o->DrawOverlay(*context_);
}

namespace {

// The PNG encoder writes into memory, which then goes to the file through the checked writer.
struct PngBuffer {
    std::string bytes;
    Sint64 at = 0;
};
PngBuffer& BufferOf(SDL_RWops* rw) {
    return *static_cast<PngBuffer*>(rw->hidden.unknown.data1);
}
Sint64 BufferSize(SDL_RWops* rw) {
    return static_cast<Sint64>(BufferOf(rw).bytes.size());
}
Sint64 BufferSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    PngBuffer& b = BufferOf(rw);
    const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? b.at : BufferSize(rw);
    if (base + offset < 0) return -1;
    return b.at = base + offset;
}
std::size_t BufferRead(SDL_RWops*, void*, std::size_t, std::size_t) {
    return 0;
}
std::size_t BufferWrite(SDL_RWops* rw, const void* data, std::size_t size, std::size_t count) {
    PngBuffer& b = BufferOf(rw);
    const std::size_t n = size * count, from = static_cast<std::size_t>(b.at);
    if (b.bytes.size() < from + n) b.bytes.resize(from + n);
    if (n > 0) b.bytes.replace(from, n, static_cast<const char*>(data), n);
    b.at += static_cast<Sint64>(n);
    return count;
}
int BufferClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

bool RenderSystem::SaveScreenshot(const std::filesystem::path& file, std::string* why) {
    auto fail = [&](std::string reason) {
        if (why)
            *why = std::move(reason);
        else
            Debug::LogError("screenshot " + file.string() + ": " + reason);
        return false;
    };
    DrawFrame();
    SurfacePtr pixels = window_->ReadPixels();
    if (!pixels) return fail(std::string("cannot read the frame: ") + SDL_GetError());
    PngBuffer png;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return fail(std::string("cannot encode it: ") + SDL_GetError());
    rw->size = BufferSize;
    rw->seek = BufferSeek;
    rw->read = BufferRead;
    rw->write = BufferWrite;
    rw->close = BufferClose;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &png;
    if (IMG_SavePNG_RW(pixels.get(), rw, 1) != 0)
        return fail(std::string("cannot encode it: ") + IMG_GetError());
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (const std::string error = WriteOutputFile(file, png.bytes); !error.empty())
        return fail("cannot write it: " + error);
    return true;
}

}  // namespace qw
