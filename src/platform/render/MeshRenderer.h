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

  // Built in code (a terrain tile, fracture fragments); replaces the named mesh.
  void SetMesh(MeshPtr m) { mesh_ = std::move(m); }
  const MeshPtr& meshData() const { return mesh_; }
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
  TexturePtr texture_;
};

}  // namespace hw
