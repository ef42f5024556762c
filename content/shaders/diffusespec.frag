#version 100
// A lit, shiny mesh in its vertex colours, with the highlight and the reflection.
precision mediump float;
varying vec4 v_color;
varying vec2 v_texCoord;
uniform samplerCube u_cubeMap;
uniform float u_reflectOpacity;
varying vec3 v_specular;
varying vec3 v_reflect;
uniform vec3 u_fogTop;
uniform vec3 u_fogBottom;
varying float v_fog;
varying float v_fogMix;

vec3 Fogged(vec3 colour) {
    return mix(colour, mix(u_fogTop, u_fogBottom, v_fogMix), v_fog);
}

void main() {
    vec3 reflection = textureCube(u_cubeMap, v_reflect).rgb * u_reflectOpacity;
    vec3 colour = v_color.rgb + v_specular + reflection;
    gl_FragColor = vec4(Fogged(min(colour, vec3(1.0))), v_color.a);
}
