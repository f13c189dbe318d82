/*
 * Keeps a camera's composed matrix in step with its position, rotation and zoom through SetPose;
 * assigning those fields directly leaves the matrix unchanged.
 */
#include "view3d/ViewCamera.h"

ViewCamera::ViewCamera(const ViewCamera& other)
    : NamedEntry(),
      position(other.position),
      rotation(other.rotation),
      zoom(other.zoom),
      type(other.type),
      matrix(other.matrix),
      direction(other.direction) {}

void ViewCamera::SetPose(const Vec3& newPosition, const Quaternion& newRotation, double newZoom) {
    ComposeTransform(matrix, newPosition, newRotation, {newZoom, newZoom, newZoom});
    position = newPosition;
    rotation = newRotation;
    zoom = newZoom;
}

ViewCamera& DefaultCamera() {
    // Built on the first call and shared by every later caller.
    static ViewCamera camera;
    return camera;
}
