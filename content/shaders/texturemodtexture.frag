#version 100
// The first texture multiplied by the second (a mask or a pattern), faded by the vertex alpha.
precision mediump float;
uniform sampler2D u_texture0;
uniform sampler2D u_texture1;
varying vec4 v_color;
varying vec2 v_texCoord;

void main() {
    vec4 base = texture2D(u_texture0, v_texCoord);
    vec4 mask = texture2D(u_texture1, v_texCoord);
    gl_FragColor = vec4(base.rgb * mask.rgb, base.a * mask.a * v_color.a);
}
