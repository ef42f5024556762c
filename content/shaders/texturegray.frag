#version 100
// The texture in shades of grey, faded by the vertex alpha.
precision mediump float;
uniform sampler2D u_texture0;
varying vec4 v_color;
varying vec2 v_texCoord;

void main() {
    vec4 texel = texture2D(u_texture0, v_texCoord);
    gl_FragColor = vec4(vec3(dot(texel.rgb, vec3(0.299, 0.587, 0.114))), texel.a * v_color.a);
}
