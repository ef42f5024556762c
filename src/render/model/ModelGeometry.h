// Building and cutting models in code: primitive shapes, slicing by a flat cut, clipping against a convex model,
// projected decals, and swept collision tests between two models.
//
//     QEL::Model box, cut;
//     QEL::CreateCube(2, box);
//     QEL::SliceModel({0, 0, 0}, {1, 0, 0}, box);        // every face that crosses x = 0 is split there
//     QEL::ClipModel(scene, box, cut);                   // the parts of `scene` inside the cube
//
// Positions are the models' final geometry (CalcFinalGeometry); face normals follow the rule of MeshData,
// normalise((p2 - p0) x (p1 - p0)). A convex model is taken as the intersection of the half-spaces behind its faces:
// p is inside face f when (p - q) . n <= 0 for a corner q of f and its normal n. Models with such outward normals
// (as CreateCube makes) work as clips and obstacles. Pure functions over the models given, except TestCollision,
// which works on the globals testM0 and testM1. Main thread only; nothing fails.
#pragma once

#include "core/math/Vector.h"
#include "render/model/Model.h"

namespace QEL {

/// A cube of edge `size` about the origin: 8 positions, 6 normals, 12 triangles.
void CreateCube(float size, Model& model);
/// A closed cylinder along z of `segments` sides.
void CreateCylinder(int segments, float radius, float height, Model& model);
/// Only clears the model: no sphere is built.
void CreateUVSphere(int rings, int segments, float radius, Model& model);

/// Cuts every face by the flat cut through `point` with the normal `normal`, adding vertices where edges cross it.
void SliceModel(const Vec3& point, const Vec3& normal, Model& model);
/// The parts of `model`'s faces inside the convex `clip`, with positions and UVs, into `out`.
void ClipModel(const Model& model, const Model& clip, Model& out);
/// As ClipModel, with UVs projected from `projector`'s first two axes: a decal `size` wide centred on its origin.
void CreateProjection(const Model& model, const Model& clip, const Transform& projector, float size, Model& out);

/// How many faces of `mover` facing against `direction` reach into the convex `obstacle`; their normals are summed
/// into `normalSum`.
int CollisionIntersection(const Model& mover, const Model& obstacle, const Vec3& direction, Vec3& normalSum);
/// The earliest time in [0, maxTime] at which a moving with velA and b moving with velB meet: 1 with that time when
/// they do, else 0 with the last time sampled.
int TestCollision(const Model& a, const Model& b, const Vec3& velA, const Vec3& velB, float maxTime, float& time,
                  Vec3& normalSum);

/// The moving copies TestCollision samples.
extern Model testM0;
extern Model testM1;

} // namespace QEL
