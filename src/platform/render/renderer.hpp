#pragma once
#include <string>

#include "platform/core/component.hpp"
#include "platform/render/geometry.hpp"
#include "platform/render/material.hpp"

namespace qw {

class Camera;
class RenderContext;

// Anything a camera draws in the world: sprites, text, particles. The render system sorts the
// live ones by camera depth, render queue, sorting layer, order and distance, then calls Draw.
class Renderer : public Component {
  public:
    Material material;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;  // higher orders draw over lower ones within a layer

    // They put it on and take it off the list of live renderers: kinds that override them call
    // these too.
    void OnEnable() override;
    void OnDisable() override;

    // The world-space box of what it draws; false when it draws nothing right now.
    virtual bool GetBounds(Rect& out) const = 0;
    virtual void Draw(RenderContext& context, const Camera& camera) = 0;

    // Whether some enabled camera would draw it now (layer mask, view rectangle, near/far).
    bool isVisible() const;
    bool IsVisibleFrom(const Camera& camera) const;
    // The position of sortingLayerName in the project's sorting layers; an unknown name sorts as
    // "Default" would, and is logged once.
    int sortingLayerIndex() const;

    // Every enabled renderer of an active object, in the order they were enabled.
    template <class Fn>
    static void ForEachLive(Fn&& fn);

  protected:
    Renderer() = default;
    Renderer(const Renderer&) = default;

  private:
    mutable bool unknownLayerLogged_ = false;
};

// The fields every renderer reads from scene files, for the registration of each kind.
template <class Builder>
Builder& AddRendererFields(Builder& b);

}  // namespace qw

#include "platform/render/component_list.hpp"

namespace qw {

template <class Fn>
void Renderer::ForEachLive(Fn&& fn) {
    ComponentList<Renderer>::ForEach(fn);
}

template <class Builder>
Builder& AddRendererFields(Builder& b) {
    return b.template Field<Material>("material", &Renderer::material)
        .template Field<std::string>("sortingLayerName", &Renderer::sortingLayerName)
        .template Field<int>("sortingOrder", &Renderer::sortingOrder);
}

}  // namespace qw
