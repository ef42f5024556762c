#version 100
// A lit, textured, shiny mesh: metal that takes its own colour into what it reflects of u_cubeMap, so gold
// mirrors a bright sky as brighter gold; the highlight goes on top.
precision mediump float;
uniform sampler2D u_texture0;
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
    vec4 texel = texture2D(u_texture0, v_texCoord);
    vec3 reflection = textureCube(u_cubeMap, v_reflect).rgb * u_reflectOpacity;
    vec3 colour = texel.rgb * (v_color.rgb + reflection) + v_specular;
    gl_FragColor = vec4(Fogged(min(colour, vec3(1.0))), texel.a * v_color.a);
}
