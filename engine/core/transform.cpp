/*
 * Stores local values and works out world values by going up the parent chain. World setters
 * convert into the parent's space and end in the local setters, which call Touch. Touch stamps the
 * transform with a new epoch, by which the cached matrix is judged and watched transforms are
 * listed.
 */
#include "engine/core/transform.hpp"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/registration.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/transform_watch.hpp"

namespace engine {
namespace {
// One counter for all transforms, raised before use: the first change gets 1, and 0 means
// unchanged so far.
uint64_t g_epoch = 0;
}

void Transform::SetObjectActive(bool active) {
    gameObject().SetActive(active);
}

void Transform::Describe(TypeBuilder<Transform>& t) {
    t.Summary("Every object's place: position, rotation, scale and parent.");
    t.Op("SetActive", &Transform::SetObjectActive);
}

void Transform::Touch() {
    m_changeEpoch = ++g_epoch;
    // Listed once until TakeChanged clears the flag, however often it moves in between.
    if (m_watchedBelow != 0 && !m_listedAsChanged) TransformWatch::Listed(*this);
}

void Transform::SetLocalPosition(Vec3 p) {
    m_localPosition = p;
    Touch();
}
void Transform::SetLocalRotation(Quat q) {
    // Rotate multiplies onto the stored rotation, so without this rounding errors would build up
    // over many turns.
    m_localRotation = glm::normalize(q);
    Touch();
}
void Transform::SetLocalScale(Vec3 s) {
    m_localScale = s;
    Touch();
}

Transform* Transform::parent() const {
    SceneObject& o = gameObject();
    return o.parent() ? &o.parent()->transform() : nullptr;
}

Mat4 Transform::localToWorldMatrix() const {
    // Kept until this transform or an ancestor changes: scenery, waypoints and the children of
    // still objects ask for it every frame.
    const uint64_t epoch = WorldChangeEpoch();
    // The stored epoch starts at UINT64_MAX, so a transform still at epoch 0 does not take the
    // initial matrix for a result.
    if (epoch == m_worldMatrixEpoch) return m_worldMatrix;
    // Applied from right to left: scale, rotation, translation. Unrotated, with scale 2 and
    // position x 5, a point at x 1 lands at 7.
    Mat4 local = glm::translate(Mat4(1), m_localPosition) * glm::mat4_cast(m_localRotation) *
                 glm::scale(Mat4(1), m_localScale);
    if (const Transform* p = parent()) local = p->localToWorldMatrix() * local;
    m_worldMatrix = local;
    m_worldMatrixEpoch = epoch;
    return local;
}

Mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vec3 Transform::position() const {
    // Goes through the parent's matrix, so the parent's scale counts and its cache serves all its
    // children.
    if (const Transform* p = parent()) return p->TransformPoint(m_localPosition);
    return m_localPosition;
}

Quat Transform::rotation() const {
    if (const Transform* p = parent()) return p->rotation() * m_localRotation;
    return m_localRotation;
}

void Transform::SetPosition(Vec3 p) {
    // Under an unrotated parent at x 10 with scale 2, world x 16 is stored as local 3.
    if (const Transform* par = parent())
        SetLocalPosition(par->InverseTransformPoint(p));
    else
        SetLocalPosition(p);
}

void Transform::SetRotation(Quat q) {
    // Takes the parent's turn off first: with the parent at 90 degrees about an axis and 120
    // wanted about the same one, 30 is stored.
    if (const Transform* par = parent())
        SetLocalRotation(glm::inverse(par->rotation()) * q);
    else
        SetLocalRotation(q);
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
    SetPosition(p);
    SetRotation(q);
}

Vec3 Transform::lossyScale() const {
    if (const Transform* p = parent()) return p->lossyScale() * m_localScale;
    return m_localScale;
}

void Transform::SetForward(Vec3 direction) {
    SetRotation(math::LookRotation(direction, math::kUp));
}

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
    SetRotation(math::LookRotation(target - position(), worldUp));
}

void Transform::Rotate(Vec3 axis, float degrees, Space relativeTo) {
    // Multiplying on the right turns about the object's own axes, on the left about the world's;
    // swapping the order swaps the meaning.
    if (relativeTo == Space::Self)
        SetLocalRotation(m_localRotation * math::AngleAxis(degrees, axis));
    else
        SetRotation(math::AngleAxis(degrees, axis) * rotation());
}

void Transform::Rotate(Vec3 eulerDegrees, Space relativeTo) {
    const Quat turn = math::FromEuler(eulerDegrees);
    if (relativeTo == Space::Self)
        SetLocalRotation(m_localRotation * turn);
    else
        SetRotation(turn * rotation());
}

void Transform::Translate(Vec3 offset, Space relativeTo) {
    // The offset is rotated for Self but not scaled, so an offset of length 1 moves an object of
    // scale 2 by 1 world unit.
    SetPosition(position() + (relativeTo == Space::Self ? rotation() * offset : offset));
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return Vec3(localToWorldMatrix() * Vec4(local, 1));
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return Vec3(worldToLocalMatrix() * Vec4(world, 1));
}

Vec3 Transform::InverseTransformDirection(Vec3 world) const {
    // Undoes rotation alone; position and scale have no effect, unlike in InverseTransformPoint.
    return glm::inverse(rotation()) * world;
}

void Transform::SetParent(Transform* p, bool keepWorld) {
    gameObject().SetParent(p ? &p->gameObject() : nullptr, keepWorld);
}

int Transform::childCount() const {
    return gameObject().childCount();
}

Transform* Transform::GetChild(int index) const {
    SceneObject* c = gameObject().child(index);
    return c ? &c->transform() : nullptr;
}

uint64_t Transform::WorldChangeEpoch() const {
    // A new change gets a higher number than all before it, so the maximum rises when something in
    // the chain changes: own 5 and parent 9 give 9, and touching this one next gives at least 10.
    uint64_t e = m_changeEpoch;
    for (const Transform* p = parent(); p; p = p->parent())
        e = std::max(e, p->m_changeEpoch);
    return e;
}

}  // namespace engine
