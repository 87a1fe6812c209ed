#pragma once
// Draws a mesh at its object's transform with a simple material: a colour, an optional texture,
// lit by the sun or unlit, opaque or transparent. A disabled renderer draws nothing.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "platform/render/Tintable.h"

namespace hw {

class TypeBuilder;

class MeshRenderer : public Component, public Tintable {
 public:
  // Scene-set.
  std::string mesh = "box";   // a kind from Mesh.h or an OBJ path under the assets folder
  Vec4 color{1.f};            // the alpha counts when transparent
  std::string texture;        // a picture under the assets folder; empty: none
  bool lit = true;
  bool transparent = false;
  // Beyond this many world units from a camera the renderer skips it (scenery); 0: always drawn
  // up to the camera's far plane. The low graphics quality shortens it.
  float cullDistance = 0.f;
  bool castShadows = true;    // false for ground and road, which only receive shadows

  // Built in code (a terrain tile, fracture fragments); replaces the named mesh.
  void SetMesh(MeshPtr m) { mesh_ = std::move(m); }
  const MeshPtr& meshData() const { return mesh_; }
  // A cheaper mesh drawn instead when the renderer is more than `distance` from the camera (a
  // coarse terrain tile); null: the one mesh at every distance.
  void SetFarMesh(MeshPtr m, float distance) {
    farMesh_ = std::move(m);
    farDistance_ = distance;
  }
  const MeshPtr& farMesh() const { return farMesh_; }
  float farDistance() const { return farDistance_; }
  const TexturePtr& textureData() const { return texture_; }
  void SetTexture(TexturePtr t) { texture_ = std::move(t); }

  // World-space box around the mesh.
  void WorldBounds(Vec3& min, Vec3& max) const;

  // "#RRGGBB" or "#RRGGBBAA"; false (colour unchanged) for anything else.
  bool SetColorHex(const std::string& hex);

  Vec4 tint() const override { return color; }
  void SetTint(const Vec4& c) override { color = c; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeBuilder& t);

 private:
  MeshPtr mesh_;
  MeshPtr farMesh_;
  float farDistance_ = 0.f;
  TexturePtr texture_;
};

}  // namespace hw
