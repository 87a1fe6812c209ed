/*
 * Shatter reads the object's world bounds, rotation and body before destroying it, then fills an n
 * x n x n grid with pieces. Each piece, copied from the template or created bare, ends up with a
 * pose, a box, a body, velocities and a lifetime. The random numbers come from one seed kept in
 * the component, so a piece's motion depends on how many draws came before it.
 */
#include "platform/fracture/Fracture.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/fracture/FragmentLifetime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace hw {

namespace {

// The world box the object fills: its colliders' bounds, else its scale around its position.
Bounds BoundsOf(GameObject& o) {
  // Marks whether a collider was seen yet. The first box is taken whole, since merging it with the
  // zero vectors would stretch the bounds to the world's origin.
  bool any = false;
  Vec3 lo(0.f), hi(0.f);
  for (Collider* c : o.GetComponentsInChildren<Collider>()) {
    Bounds b = c->bounds();
    lo = any ? glm::min(lo, b.min()) : b.min();
    hi = any ? glm::max(hi, b.max()) : b.max();
    any = true;
  }
  // Half the scale serves as half extents, and abs keeps them positive for a mirrored object: (2,
  // -4, 2) gives (1, 2, 1).
  if (!any) return {o.transform().position(), glm::abs(o.transform().lossyScale()) * 0.5f};
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

}  // namespace

// One step of a linear congruential generator, whose unsigned overflow wraps by design. The upper
// 24 bits fit a float exactly, so the result is at least 0 and below 1.
float Fracture::Random01() {
  seed_ = seed_ * 1664525u + 1013904223u;
  return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

std::vector<GameObject*> Fracture::Shatter(GameObject* object) {
  std::vector<GameObject*> pieces;
  if (!object || !object->IsAlive()) return pieces;
  Engine& e = engine();
  Bounds bounds = BoundsOf(*object);
  Quat rotation = object->transform().rotation();
  Rigidbody* ownBody = object->GetComponent<Rigidbody>();
  Vec3 carried = ownBody ? ownBody->velocity() : Vec3(0.f);
  int n = std::clamp(piecesPerAxis, 1, 6);
  int count = n * n * n;
  // A 40 kg body broken into 8 pieces gives 5 kg each; the floor keeps a light body's pieces from
  // nearing zero mass.
  float mass = ownBody ? std::max(ownBody->mass / static_cast<float>(count), 0.01f) : pieceMass;
  // The floor gives a flat object's pieces some thickness.
  Vec3 cell = glm::max(bounds.size() / static_cast<float>(n), Vec3(0.05f));
  int layer = std::clamp(fragmentLayer, 0, 31);

  // The object leaves first, so the pieces do not start inside its colliders.
  object->SetActive(false);
  e.Destroy(object);

  GameObject* tmpl = fragmentTemplate.get();
  for (int x = 0; x < n; ++x)
    for (int y = 0; y < n; ++y)
      for (int z = 0; z < n; ++z) {
        // The half step lands on the cell's centre: bounds from 0 to 4 with n = 2 give centres at
        // 1 and 3.
        Vec3 at = bounds.min() + (Vec3(x, y, z) + 0.5f) * cell;
        GameObject* piece = tmpl ? e.Instantiate(*tmpl, at, rotation) : e.CreateObject("Fragment");
        piece->SetActive(true);
        piece->name = "Fragment";
        piece->tag = "Untagged";
        piece->SetLayer(layer);
        piece->transform().SetPosition(at);
        piece->transform().SetRotation(rotation);
        // A template is a unit cube scaled to the piece; a bare piece gets a box of the piece's size.
        Vec3 boxSize = cell;
        if (tmpl) {
          piece->transform().SetLocalScale(cell);
          boxSize = Vec3(1.f);
        }
        // A box or body that came with the template is reused, and its settings are overwritten so
        // that the piece collides and falls.
        auto* box = piece->GetComponent<BoxCollider>();
        if (!box) box = piece->AddComponent<BoxCollider>();
        box->size = boxSize * 0.98f;  // a hair of room, so neighbours do not start pressed together
        box->isTrigger = false;
        box->RefreshShape();
        auto* rb = piece->GetComponent<Rigidbody>();
        if (!rb) rb = piece->AddComponent<Rigidbody>();
        rb->mass = mass;
        rb->isKinematic = false;
        rb->useGravity = true;
        Vec3 out = at - bounds.center;
        // The middle piece of an odd grid sits on the centre and has no direction to normalise, so
        // it goes up.
        out = glm::length(out) > 1e-4f ? glm::normalize(out) : Vec3(0, 1, 0);
        // x and z vary to both sides, but y only from 0 to 0.5, so the burst leans upward.
        Vec3 jitter(Random01() - 0.5f, Random01() * 0.5f, Random01() - 0.5f);
        rb->SetVelocity(carried + (out + jitter) * burstSpeed);
        rb->SetAngularVelocity(Vec3(Random01() - 0.5f, Random01() - 0.5f, Random01() - 0.5f) * 2.f * spinSpeed);
        auto* life = piece->GetComponent<FragmentLifetime>();
        if (!life) life = piece->AddComponent<FragmentLifetime>();
        life->lifetime = fragmentLifetime;
        pieces.push_back(piece);
      }
  return pieces;
}

void Fracture::Describe(TypeBuilder& t) {
  t.Field("piecesPerAxis", &Fracture::piecesPerAxis, AtMost{Fracture::kMaxPiecesPerAxis})
      .Field("pieceMass", &Fracture::pieceMass)
      .Field("burstSpeed", &Fracture::burstSpeed)
      .Field("spinSpeed", &Fracture::spinSpeed)
      .Field("fragmentLifetime", &Fracture::fragmentLifetime)
      .Field("fragmentLayer", &Fracture::fragmentLayer)
      .Field("fragmentTemplate", &Fracture::fragmentTemplate)
      .Op("Shatter", &Fracture::ShatterObject);
}

}  // namespace hw
