#version 100
// A picture without alpha of its own: its brightness becomes its coverage.
precision mediump float;
uniform sampler2D u_texture0;
varying vec4 v_color;
varying vec2 v_texCoord;

void main() {
    vec4 texel = texture2D(u_texture0, v_texCoord);
    float coverage = dot(texel.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(texel.rgb, coverage * texel.a * v_color.a);
}
