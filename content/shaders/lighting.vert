#version 100
// Lit meshes. Light travels along u_lightDir; a face lit head-on has its normal pointing against it.
// The lit vertex colour goes out in v_color, so fragment programs that know nothing of light still work;
// the specular highlight, the reflection direction (into u_cubeMap's frame) and the fog go out beside it.
uniform mat4 u_mvp;
uniform mat4 u_modelView;
uniform vec3 u_lightDir;
uniform vec3 u_lightAmbient;
uniform vec3 u_lightDiffuse;
uniform vec3 u_lightSpecular;
uniform float u_specPower;
uniform float u_specOpacity;
uniform mat4 u_reflectMatrix;
uniform float u_fogMin;
uniform float u_fogMax;
uniform float u_fogPower;
uniform float u_fogHeight;
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
attribute vec3 a_normal;
varying vec4 v_color;
varying vec2 v_texCoord;
varying vec3 v_specular;
varying vec3 v_reflect;
varying float v_fog;
varying float v_fogMix;

void main() {
    vec4 viewPos = u_modelView * a_position;
    vec3 normal = mat3(u_modelView) * a_normal;
    float length2 = dot(normal, normal);
    normal = length2 > 0.0 ? normal * inversesqrt(length2) : vec3(0.0, 0.0, -1.0);
    vec3 toLight = -normalize(u_lightDir + vec3(0.0, 0.0, 1e-6));
    float lambert = max(dot(normal, toLight), 0.0);
    v_color = vec4(a_color.rgb * min(u_lightAmbient + u_lightDiffuse * lambert, vec3(1.0)), a_color.a);

    vec3 toEye = -normalize(viewPos.xyz + vec3(0.0, 0.0, 1e-6));
    vec3 halfway = normalize(toLight + toEye);
    float shine = pow(max(dot(normal, halfway), 0.0), max(u_specPower, 1.0));
    v_specular = u_lightSpecular * (shine * u_specOpacity * a_color.a);
    v_reflect = mat3(u_reflectMatrix) * reflect(-toEye, normal);

    float fogRange = max(u_fogMax - u_fogMin, 1e-3);
    v_fog = pow(clamp((viewPos.z - u_fogMin) / fogRange, 0.0, 1.0), max(u_fogPower, 1e-3));
    v_fogMix = u_fogHeight > 0.0 ? clamp(0.5 - viewPos.y / u_fogHeight, 0.0, 1.0) : 0.5;
    v_texCoord = a_texCoord;
    gl_Position = u_mvp * a_position;
}
